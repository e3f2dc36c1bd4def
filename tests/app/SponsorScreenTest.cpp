#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"
#include "game/services/local/SponsorScreen.h"

namespace {

using ThirdPartySDK::AdFormat;
using ThirdPartySDK::Local::kSponsors;
using ThirdPartySDK::Local::SponsorScreen;

struct SponsorArt : ::testing::Test {
  static void SetUpTestSuite() {
    book = Valdrin::Art::SpriteBook::Load(VALDRIN_SOURCE_DIR "/assets/sprites");
    images = Valdrin::App::SpriteImages::Draw(book);
  }
  static inline Valdrin::Art::SpriteBook book;
  static inline Valdrin::App::SpriteImages images;
};

TEST_F(SponsorArt, EverySponsorHasItsCardAndBanner) {
  for (const auto& sponsor : kSponsors)
    for (const char* family : {"ads.sponsor.", "ads.banner."})
      EXPECT_TRUE(book.Has(family + std::string(sponsor.id))) << family << sponsor.id;
}

TEST_F(SponsorArt, TheScreenCoversTheGameWithTheCardAndItsCountdown) {
  engine::World world;
  world.time().deterministic = true;
  world.log().SetConsoleOutput(false);
  SponsorScreen::Open(world, AdFormat::Rewarded, kSponsors[1]);
  world.RunFrames(2);
  Valdrin::App::SoftwareFrame frame(1280, 720, images, world.log());
  frame.Render(world.LastDrawList());
  // Outside the card: the dimmed night backdrop; the card's gold frame at its left edge (the card
  // is 1200 x 640 canvas units centred 60 above the middle: 800 x 427 pixels from x 240).
  engine::Color corner = frame.Pixel(40, 40);
  EXPECT_LT(corner.r, 0.2f);
  EXPECT_LT(corner.b, 0.3f);
  engine::Color rim = frame.Pixel(242, 300);
  EXPECT_GT(rim.r, 0.8f);
  EXPECT_GT(rim.g, 0.6f);
  EXPECT_LT(rim.b, 0.5f);
  bool countdown = false;
  for (const auto& item : world.LastDrawList().canvas)
    if (auto* text = std::get_if<engine::TextDraw>(&item.data))
      countdown = countdown || text->text == "Reward in 6";
  EXPECT_TRUE(countdown);
}

}  // namespace

namespace {

TEST_F(SponsorArt, TheBannerIsAStripAlongTheBottom) {
  engine::World world;
  world.time().deterministic = true;
  world.log().SetConsoleOutput(false);
  auto* banner = ThirdPartySDK::Local::BannerStrip::Create(
      world, kSponsors[0], ThirdPartySDK::BannerPosition::BottomCenter, 0x000000);
  banner->gameObject().SetActive(true);
  world.RunFrames(2);
  Valdrin::App::SoftwareFrame frame(1280, 720, images, world.log());
  frame.Render(world.LastDrawList());
  // 120 canvas units tall at the bottom: pixels 640..720. Black behind the text, the night sky
  // (the empty camera's background) above it.
  engine::Color strip = frame.Pixel(640, 715);
  EXPECT_LT(strip.r + strip.g + strip.b, 0.05f);
  engine::Color above = frame.Pixel(640, 600);
  EXPECT_NEAR(above.r, 0x1B / 255.0f, 0.02f);
  // The sponsor's small art at the left: its gold frame.
  bool gold = false;
  for (int x = 40; x < 340 && !gold; ++x) {
    engine::Color c = frame.Pixel(x, 680);
    gold = c.r > 0.85f && c.g > 0.65f && c.b < 0.45f;
  }
  EXPECT_TRUE(gold);
}

}  // namespace
