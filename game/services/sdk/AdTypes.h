#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/config/EnumNames.h"

// What the advertising SDKs hand to the game: formats, error codes and the information records
// of their events. The facades (AdManager and its two wrappers) see only these and the two SDK
// interfaces, never the network behind them.
namespace ThirdPartySDK {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

// Error codes of the mediation and app-open SDKs. Their names are what the log lines and the
// analytics events carry.
enum class ErrorCode : std::int32_t {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  AdDisplayFailed = -4205,
};

// The mediation SDK's information record of one advertisement.
struct AdInfo {
  std::string Placement;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string AdFormat;
  double Revenue = 0;
};

struct ErrorInfo {
  ErrorCode Code = ErrorCode::Unspecified;
  std::string Message;
};

struct Reward {
  std::string Label;
  int Amount = 0;
};

// Banner positions of the mediation SDK.
enum class BannerPosition { TopCenter, BottomCenter };

// The app-open SDK's error record and paid value (micro-units of the currency).
struct AdError {
  ErrorCode Code = ErrorCode::Unspecified;
  std::string Message;
};
struct AdValue {
  std::int64_t Value = 0;
  std::string CurrencyCode;
};

}  // namespace ThirdPartySDK

namespace Valdrin {

template <>
struct EnumTraits<ThirdPartySDK::ErrorCode> {
  static constexpr std::array<std::pair<ThirdPartySDK::ErrorCode, std::string_view>, 8> entries{{
      {ThirdPartySDK::ErrorCode::Unspecified, "Unspecified"},
      {ThirdPartySDK::ErrorCode::NoFill, "NoFill"},
      {ThirdPartySDK::ErrorCode::AdLoadFailed, "AdLoadFailed"},
      {ThirdPartySDK::ErrorCode::NetworkError, "NetworkError"},
      {ThirdPartySDK::ErrorCode::NetworkTimeout, "NetworkTimeout"},
      {ThirdPartySDK::ErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
      {ThirdPartySDK::ErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
      {ThirdPartySDK::ErrorCode::AdDisplayFailed, "AdDisplayFailed"},
  }};
};

template <>
struct EnumTraits<ThirdPartySDK::AdFormat> {
  static constexpr std::array<std::pair<ThirdPartySDK::AdFormat, std::string_view>, 4> entries{{
      {ThirdPartySDK::AdFormat::Interstitial, "INTER"},
      {ThirdPartySDK::AdFormat::Rewarded, "REWARDED"},
      {ThirdPartySDK::AdFormat::Banner, "BANNER"},
      {ThirdPartySDK::AdFormat::AppOpen, "APP_OPEN"},
  }};
};

}  // namespace Valdrin
