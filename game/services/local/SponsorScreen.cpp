/*
 * Builds the local network's sponsor card, consent form and banner strip out of UI nodes and turns
 * their presses and countdowns into callbacks. A card is driven by Update, which feeds real time
 * to Advance; that grants the reward, ends the card through Finish or redraws it through Refresh.
 * Button handlers hold a Ref to their component, so a press that arrives after the object is gone
 * does nothing. The callbacks are empty until the caller sets them on the returned object, and
 * each is tested before it is called.
 */
#include "game/services/local/SponsorScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/services/ScreenLayout.h"

namespace ThirdPartySDK::Local {

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kInterstitialSeconds = 5;
constexpr float kInterstitialSkipAfter = 3;
constexpr float kRewardedSeconds = 6;
// Added to the rewarded duration, so a card nobody closes ends at 6 + 1.5 = 7.5 seconds.
constexpr float kRewardedLinger = 1.5f;
constexpr float kAppOpenSeconds = 2.5f;

using Layout = ThirdPartySDK::ScreenLayout;

const char* FormatTag(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Sponsored · watch to the end for your reward";
    case AdFormat::AppOpen:
      return "Sponsored · the game goes on in a moment";
    default:
      return "Sponsored";
  }
}

void FocusOn(engine::World& world, engine::Button* button) {
  if (auto* ui = world.TryGet<engine::UiSystem>()) ui->SetFocus(button, false);
}

}  // namespace

// Fills in the format and the two refs before Refresh, which needs them to choose the first
// countdown text and to hide the close button where the format does not allow closing yet. Focus
// goes to "Learn more" last, because the close button may still be hidden.
SponsorScreen* SponsorScreen::Open(engine::World& world, AdFormat format, const Sponsor& sponsor) {
  Layout ui{world};
  GameObject* root = ui.Screen("SponsorScreen", kSortOrder, 0.96f, true);
  auto* screen = root->AddComponent<SponsorScreen>();
  screen->format_ = format;
  engine::Ref<SponsorScreen> ref = screen;

  ui.Label(root, "Tag", FormatTag(format), {0, -470}, {1600, 60}, 34, Layout::kGold);
  GameObject* card = ui.Node(root, "Card", {0, -60}, {1200, 640});
  auto* art = card->AddComponent<engine::Image>();
  art->spriteId = fmt::format("ads.sponsor.{}", sponsor.id);
  // The picture takes no pointer hits of its own.
  art->raycastTarget = false;
  ui.Label(card, "Name", std::string(sponsor.name), {0, 180}, {1100, 90}, 72);
  ui.Label(card, "Tagline", std::string(sponsor.tagline), {0, 270}, {1100, 60}, 38);

  screen->countdown_ = ui.Label(root, "Countdown", "", {300, 400}, {700, 70}, 40);
  auto* learnMore = ui.TextButton(root, "LearnMore", "Learn more", {-400, 400}, false, [ref] {
    if (ref) ref->ClickLearnMore();
  });
  GameObject* close = ui.Node(root, "Close", {860, -460}, {110, 110});
  close->AddComponent<engine::Image>()->spriteId = "ui.button.close";
  close->AddComponent<engine::Button>()->onClick.AddListener([ref] {
    if (ref) ref->TryClose();
  });
  screen->closeButton_ = close;
  screen->Refresh();
  root->SetActive(true);
  FocusOn(world, learnMore);
  return screen;
}

float SponsorScreen::Duration() const {
  switch (format_) {
    case AdFormat::Rewarded:
      return kRewardedSeconds;
    case AdFormat::AppOpen:
      return kAppOpenSeconds;
    default:
      return kInterstitialSeconds;
  }
}

// A closed card is not closable, so a second press cannot finish it twice. An interstitial opens
// up at exactly 3 seconds, a rewarded card only once rewarded_ is set.
bool SponsorScreen::Closable() const {
  if (closed_) return false;
  switch (format_) {
    case AdFormat::Rewarded:
      return rewarded_;
    case AdFormat::AppOpen:
      return true;
    default:
      return elapsed_ >= kInterstitialSkipAfter;
  }
}

void SponsorScreen::Refresh() {
  if (closeButton_) {
    bool show = Closable();
    // Acts only on a change, so focus jumps to the close button once when it appears and is not
    // pulled back to it on each frame.
    if (closeButton_->activeSelf() != show) {
      closeButton_->SetActive(show);
      if (show) FocusOn(world(), closeButton_->GetComponent<engine::Button>());
    }
  }
  if (!countdown_) return;
  // Rounded up, so a part of a second still counts: an app-open card starts at ceil(2.5) = 3. The
  // clamp keeps a rewarded card at 0 while it lingers past its duration.
  int left = static_cast<int>(std::ceil(std::max(0.0f, Duration() - elapsed_)));
  if (format_ == AdFormat::Rewarded)
    countdown_->text = rewarded_ ? "Reward earned!" : fmt::format("Reward in {}", left);
  else if (format_ == AdFormat::Interstitial && !Closable())
    countdown_->text =
        fmt::format("Skip in {}", static_cast<int>(std::ceil(kInterstitialSkipAfter - elapsed_)));
  else
    countdown_->text = fmt::format("Closes in {}", left);
}

void SponsorScreen::Update() {
  // Unscaled time keeps the countdown running while the game is paused with a time scale of 0.
  Advance(world().time().UnscaledDeltaTime());
}

// One large step works like many small ones: the reward is checked before the end, so onReward
// comes before onClose even when both fall into the same call.
void SponsorScreen::Advance(float seconds) {
  if (closed_) return;
  elapsed_ += seconds;
  if (format_ == AdFormat::Rewarded && !rewarded_ && elapsed_ >= kRewardedSeconds) {
    // Set before the callback, so the reward is given once and a handler that calls TryClose
    // already finds the card closable.
    rewarded_ = true;
    if (onReward) onReward();
  }
  float end = Duration() + (format_ == AdFormat::Rewarded ? kRewardedLinger : 0);
  if (elapsed_ >= end) {
    Finish();
    return;
  }
  Refresh();
}

void SponsorScreen::WatchToEnd() {
  // Long enough from any point of the countdown: a fresh rewarded card reaches 7.5 of 7.5 seconds,
  // a fresh interstitial 6.5 of 5.
  Advance(Duration() + kRewardedLinger);
}

bool SponsorScreen::TryClose() {
  if (!Closable()) return false;
  Finish();
  return true;
}

void SponsorScreen::ClickLearnMore() {
  if (!closed_ && onClick) onClick();
}

// The single way out for both the countdown and the close button. The flag goes up first, so a
// nested or repeated call returns early and onClose is reported once. onClose is read after
// Destroy, so this object must outlive that call.
void SponsorScreen::Finish() {
  if (closed_) return;
  closed_ = true;
  world().Destroy(&gameObject());
  if (onClose) onClose();
}

// Sorted one above the sponsor screen, so the question stays on top if both are open. The form has
// no close button: it ends through Answer.
ConsentForm* ConsentForm::Open(engine::World& world) {
  Layout ui{world};
  GameObject* root = ui.Screen("ConsentForm", SponsorScreen::kSortOrder + 1, 0.7f, true);
  auto* form = root->AddComponent<ConsentForm>();
  engine::Ref<ConsentForm> ref = form;
  GameObject* panel = &ui.Panel(root, "Panel", {0, 0}, {1200, 620})->gameObject();
  ui.Label(panel, "Title", "Your privacy", {0, -220}, {1000, 80}, 56);
  auto* body = ui.Label(panel, "Body",
                        "Valdrin shows sponsor screens between levels and for rewards. May the "
                        "sponsors be picked for you from how you play? You can play either way.",
                        {0, -40}, {1050, 220}, 38);
  body->wrap = true;
  auto* yes = ui.TextButton(panel, "Consent", "Consent", {250, 200}, true,
                            [ref] {
                              if (ref) ref->Answer(true);
                            },
                            {420, 110});
  ui.TextButton(panel, "DoNotConsent", "Do not consent", {-250, 200}, false,
                [ref] {
                  if (ref) ref->Answer(false);
                },
                {420, 110});
  root->SetActive(true);
  FocusOn(world, yes);
  return form;
}

void ConsentForm::Answer(bool consented) {
  // The active flag doubles as the "not answered yet" mark: the first answer switches it off, and
  // a second press then returns before reporting again.
  if (!gameObject().activeSelf()) return;
  gameObject().SetActive(false);
  world().Destroy(&gameObject());
  if (onAnswer) onAnswer(consented);
}

// Unlike the two Open functions, this neither activates the object at the end nor takes the focus.
// The root is kept across scene loads.
BannerStrip* BannerStrip::Create(engine::World& world, const Sponsor& sponsor,
                                 BannerPosition position, unsigned backgroundRgb) {
  GameObject* root = world.CreateObject("BannerStrip", nullptr, false);
  world.DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;
  auto* banner = root->AddComponent<BannerStrip>();
  engine::Ref<BannerStrip> ref = banner;
  Layout ui{world};
  // Anchor height 0 is the top edge and 1 the bottom. The offset of 60 is half the strip's height
  // of 120 and points inward from the chosen edge.
  glm::vec2 anchor =
      position == BannerPosition::TopCenter ? glm::vec2(0.5f, 0) : glm::vec2(0.5f, 1);
  GameObject* strip =
      ui.Node(root, "Strip", {0, position == BannerPosition::TopCenter ? 60.0f : -60.0f},
              {1920, 120}, anchor);
  strip->AddComponent<engine::Image>()->color = Color::Rgb(backgroundRgb);
  strip->AddComponent<engine::Button>()->onClick.AddListener([ref] {
    if (ref && ref->onClick) ref->onClick();
  });
  auto* art = ui.Node(strip, "Art", {-700, 0}, {400, 100})->AddComponent<engine::Image>();
  art->spriteId = fmt::format("ads.banner.{}", sponsor.id);
  // Lets a press on the picture go to the strip's button beneath it.
  art->raycastTarget = false;
  ui.Label(strip, "Text", fmt::format("Sponsored · {} · {}", sponsor.name, sponsor.tagline),
           {220, 0}, {1400, 60}, 34)
      ->alignment = engine::TextAlign::Left;
  banner->strip_ = strip;
  return banner;
}

void BannerStrip::SetBackground(unsigned rgb) {
  if (strip_)
    if (auto* image = strip_->GetComponent<engine::Image>()) image->color = Color::Rgb(rgb);
}

}  // namespace ThirdPartySDK::Local
