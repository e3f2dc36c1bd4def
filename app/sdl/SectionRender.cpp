/*
 * Builds level sections inside a headless game and draws each to a PNG, so the picture shows the
 * pieces the game itself places. Section and Level each make one local Renderer, which starts the
 * game on a throwaway data folder and loads the section catalogue once. For each id, Render sizes
 * the picture, places a camera, instantiates the section, copies the resulting draw list, adds the
 * overlay and hands the list to a SoftwareFrame. Problems go to the error stream and become exit
 * status 1.
 */
#include "app/sdl/SectionRender.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <fmt/format.h>

#include "app/FrontEnd.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/config/LoadedContent.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionOverlay.h"
#include "game/prefabs/SectionBuilder.h"
#include "game/wiring/GameApp.h"

namespace Valdrin::App {

namespace {

namespace fs = std::filesystem;

// A scratch data folder for the run that builds the section: rendering never touches the saves.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    // The process id and the object's address keep renderers alive at the same time, in one
    // process or several, from sharing a folder.
    path = fs::temp_directory_path() /
           fmt::format("valdrin-render-{}-{}", ::getpid(), reinterpret_cast<std::uintptr_t>(this));
    fs::remove_all(path);
  }
  ~ScratchFolder() {
    // A destructor must not throw, so a failed removal lands in the error code and is dropped.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// The level holding `id`, so its gates resolve as they do in play; just the section otherwise.
std::vector<std::string> LevelOf(engine::World& world, const std::string& id) {
  for (auto& act : world.Get<Valdrin::Content::LoadedContent>().content.acts)
    for (auto& level : act.levels)
      if (std::find(level.listSection.begin(), level.listSection.end(), id) !=
          level.listSection.end())
        return level.listSection;
  return {id};
}

class Renderer {
 public:
  // An exception from here reaches the catch in Section or Level; the scratch folder is still
  // removed, because members already built are destroyed.
  Renderer(const std::string& assetsDir) : content_(Content::Load()) {
    RunOptions run;
    run.headless = true;
    run.sandbox = true;
    run.dataDir = scratch_.path.string();
    run.assetsDir = assetsDir;
    run.logLevel = engine::LogLevel::Warning;
    app_ = std::make_unique<GameApp>(run);
    // Broken sections are listed by Render, with the section asked for.
    app_->world().log().SetConsoleOutput(false);
    app_->StartUp();
    catalog_ = Maps::SectionCatalog::LoadFolder(fs::path(assetsDir) / "sections");
  }

  bool Render(const std::string& id, const std::string& png, std::ostream& out, std::ostream& err) {
    const Maps::SectionData* section = catalog_.Find(id);
    if (!section) {
      err << fmt::format("valdrin: no section \"{}\" can be built", id);
      bool listed = false;
      for (auto& issue : catalog_.issues())
        if (issue.file.find(id) != std::string::npos) {
          err << (listed ? "\n  " : ":\n  ") << issue.ToString();
          listed = true;
        }
      err << (listed ? "\n" : " (no such file under sections/)\n");
      return false;
    }
    engine::World& world = app_->world();
    // Whole pixels per tile: 200 columns give min(16, 8192 / 200 = 40) = 16 and a width of 3200
    // px, 1000 columns give 8 and 8000 px. The inner max avoids a division by zero, the outer one
    // keeps 1 px a tile beyond 8192 columns.
    int ppt = std::max(1, std::min(SectionRender::kPixelsPerTile,
                                   SectionRender::kMaxWidth / std::max(1, section->columns)));
    int width = section->columns * ppt, height = section->rows * ppt;
    // The camera comes first, so it is the one the frame is drawn through.
    engine::GameObject* eye = world.CreateObject("RenderCamera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({section->Width() / 2, section->Height() / 2, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = section->Height() / 2;
    camera->aspect = static_cast<float>(width) / static_cast<float>(height);
    world.Get<Prefabs::SectionBuildContext>().levelSections = LevelOf(world, id);
    engine::GameObject* root = world.Get<engine::Templates>().Instantiate(id);
    // Two frames: every behaviour has started and placed its pieces.
    app_->Frame(0);
    app_->Frame(0);
    // A copy, so the edits below leave the world's own list alone and the clean-up frame cannot
    // replace it.
    engine::DrawList list = world.LastDrawList();
    list.canvas.clear();
    std::erase_if(list.world, [](const engine::DrawItem& item) {
      auto* sprite = std::get_if<engine::SpriteDraw>(&item.data);
      return sprite && sprite->spriteId.rfind("bg.", 0) == 0;
    });
    Maps::SectionOverlay::Add(*section, list);
    list.Sort();
    // Level calls Render repeatedly on one world, so this section and its camera are taken out
    // before the next call makes its own.
    if (root) world.Destroy(root);
    world.Destroy(eye);
    app_->Frame(0);

    // Declared before the frame, whose atlas keeps a reference to it.
    SpriteImages images = SpriteImages::Lazy(content_.sprites);
    SoftwareFrame frame(width, height, images, world.log());
    frame.Render(list);
    std::string error;
    if (!frame.SavePng(png, error)) {
      err << fmt::format("valdrin: cannot write {}: {}\n", png, error);
      return false;
    }
    out << fmt::format("Section {} ({} x {} tiles) drawn to {} ({} x {} px)\n", id,
                       section->columns, section->rows, png, width, height);
    return true;
  }

  engine::World& world() { return app_->world(); }

 private:
  // Members are destroyed in reverse order, so the game is gone before its data folder is removed.
  ScratchFolder scratch_;
  Content content_;
  std::unique_ptr<GameApp> app_;
  Maps::SectionCatalog catalog_;
};

}  // namespace

int SectionRender::Section(const std::string& assetsDir, const std::string& id,
                           const std::string& png, std::ostream& out, std::ostream& err) {
  try {
    Renderer renderer(assetsDir);
    return renderer.Render(id, png, out, err) ? 0 : 1;
  } catch (const std::exception& e) {
    err << "valdrin: " << e.what() << "\n";
    return 1;
  }
}

int SectionRender::Level(const std::string& assetsDir, int act, int level, const std::string& dir,
                         std::ostream& out, std::ostream& err) {
  try {
    Renderer renderer(assetsDir);
    auto& acts = renderer.world().Get<Valdrin::Content::LoadedContent>().content.acts;
    // Act and level count from 0. The act is checked first, so the level test indexes acts only
    // with a valid one.
    if (act < 0 || act >= static_cast<int>(acts.size()) || level < 0 ||
        level >= static_cast<int>(acts[static_cast<size_t>(act)].levels.size())) {
      err << fmt::format("valdrin: the campaign has no level {}:{}\n", act, level);
      return 1;
    }
    bool ok = true;
    // Render stands left of && so that one failed section does not keep the rest from being drawn.
    for (const std::string& id :
         acts[static_cast<size_t>(act)].levels[static_cast<size_t>(level)].listSection)
      ok = renderer.Render(id, (fs::path(dir) / (id + ".png")).string(), out, err) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    err << "valdrin: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace Valdrin::App
