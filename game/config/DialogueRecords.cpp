/*
 * Loads conversations into GameContent, keyed by id. A temporary list is filled first, and its
 * entries move into the shared content only after the whole root object is read, so repeated ids
 * can be reported by their position.
 */
#include <filesystem>

#include <fmt/format.h>

#include "game/config/ContentLoader.h"
#include "game/config/EnumNames.h"

namespace Valdrin::Content {

namespace {

struct Conversation {
  std::string id;
  Conversations::SentenceSO sentences;
};

}  // namespace

void LoadDialogues(const std::filesystem::path& assetsDir, GameContent& out,
                   std::vector<ContentProblem>& problems) {
  const std::filesystem::path path = assetsDir / "records" / "dialogues.json";
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be queried counts as absent, and no
  // problem is added here.
  if (!std::filesystem::exists(path, ec)) return;
  const std::string name = "records/dialogues.json";
  auto json = ReadJsonFile(path, name, problems);
  if (!json) return;
  ObjectReader root(*json, name, "", problems);
  if (!root.IsObject()) return;
  std::vector<Conversation> list;
  root.ObjectList("conversations", list, true, [](ObjectReader& r, Conversation& c) {
    r.Required("id", c.id);
    r.NonEmpty("id", c.id);
    r.ObjectList("sentences", c.sentences.sentences, true,
                 [](ObjectReader& s, Conversations::Sentence& line) {
                   s.Required("character", line.character);
                   s.Required("characterName", line.characterName);
                   s.Required("sentenceContent", line.sentenceContent);
                   s.NonEmpty("sentenceContent", line.sentenceContent);
                 });
  });
  root.Finish();
  for (size_t i = 0; i < list.size(); ++i) {
    // NonEmpty above already had this id to check, so the entry is just passed over.
    if (list[i].id.empty()) continue;
    // The first entry wins: with ids a, b, a the third is dropped and reported at index 2.
    if (!out.dialogues.emplace(list[i].id, std::move(list[i].sentences)).second)
      root.Problem("conversations",
                   fmt::format("{} appears more than once (again at index {})", list[i].id, i));
  }
}

}  // namespace Valdrin::Content
