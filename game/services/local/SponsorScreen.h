#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/local/Sponsors.h"
#include "game/services/sdk/AdTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace ThirdPartySDK::Local {

// The local ad network's full-screen advertisement: a sponsor card over the whole game, drawn on a
// canvas of its own above every window, with a countdown on real time.
//   interstitial: 5 s; the close button shows after 3 s;
//   rewarded:     6 s; not closable until the reward is earned at the end;
//   app-open:     2.5 s; closable at once.
// Each closes itself at the end of its countdown (a rewarded card 1.5 s after the reward), so a
// headless run never waits on a press. "Learn more" reports a click (nothing is opened).
class SponsorScreen : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 1000;

  std::function<void()> onClick;
  std::function<void()> onReward;
  std::function<void()> onClose;

  // Builds the screen (kept across scene loads) and gives it the keyboard and gamepad focus.
  static SponsorScreen* Open(engine::World& world, AdFormat format, const Sponsor& sponsor);

  AdFormat Format() const { return format_; }
  bool Closable() const;
  bool Rewarded() const { return rewarded_; }
  // Closes it when the format allows it now; returns whether it closed.
  bool TryClose();
  // Runs the countdown to its end at once (reward included), as if the player had watched it.
  void WatchToEnd();
  void ClickLearnMore();

 protected:
  void Update() override;

 private:
  float Duration() const;
  void Advance(float seconds);
  void Finish();
  void Refresh();

  AdFormat format_ = AdFormat::Interstitial;
  float elapsed_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::GameObject> closeButton_;
};

// The consent form: asks once whether sponsors may be picked for the player.
class ConsentForm : public engine::Behaviour {
 public:
  std::function<void(bool consented)> onAnswer;

  static ConsentForm* Open(engine::World& world);
  void Answer(bool consented);
};

// The banner strip along the bottom of the screen. Pressing it reports a click.
class BannerStrip : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 900;
  std::function<void()> onClick;

  static BannerStrip* Create(engine::World& world, const Sponsor& sponsor, BannerPosition position,
                             unsigned backgroundRgb);
  void SetBackground(unsigned rgb);

 private:
  engine::Ref<engine::GameObject> strip_;
};

}  // namespace ThirdPartySDK::Local
