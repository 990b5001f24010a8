// What the outside services share: their settings (data/services.json: the store
// page, the advertising unit identifiers, the achievement identifiers), the
// success/failure mode of their local stand-ins, and the queue that brings every
// service notice onto the main loop. A service never calls game code from inside
// a request or from another thread: it posts to the queue, and the backend pumps
// the queue once a frame (after the after-frame calls, before drawing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace horde {

class Component;

struct AdvertisingSettings {
  std::string gameId = "local";
  bool testMode = true;
  std::string rewardedUnitId = "rewarded";
  std::string fullScreenUnitId = "fullscreen";
};

struct ServiceSettings {
  std::string storeUrl;  // the store page the rate prompt opens
  AdvertisingSettings advertising;
  std::vector<std::pair<std::string, std::string>> achievements;  // game key -> service identifier

  // The service identifier of an achievement key; the key itself (with a
  // warning) when the settings do not name it.
  std::string AchievementId(std::string_view key) const;
};

// Reads settings from JSON text. Missing fields keep their defaults; malformed
// JSON or a field of the wrong type logs an error, and false leaves out as it was.
bool ParseServiceSettings(std::string_view json, ServiceSettings& out);
// The settings of the data resource "services" (defaults when it is missing or bad).
ServiceSettings LoadServiceSettings();

// How a local stand-in answers: as a working service, with a failure, or never
// (a request that hangs, an advertisement that never loads).
enum class ServiceMode : uint8_t { Succeed, Fail, NeverReady };

// Notices waiting for the main loop, in the order posted.
class ServiceQueue {
 public:
  // Queues fn to run on a pump at least delaySeconds of real time from now (and
  // never inside the call that posted it). With an owner, the notice is dropped
  // once that component is destroyed or its object is marked for destruction.
  void Post(std::function<void()> fn, const Component* owner = nullptr, float delaySeconds = 0);
  // Runs every notice due by realTime (seconds of the engine's real clock);
  // notices posted while pumping wait for the next pump.
  void Pump(double realTime);
  size_t pending() const { return items_.size(); }
  void Clear() { items_.clear(); }

  // The queue the services post to (not owned; the backend installs its own).
  static void Install(ServiceQueue* queue);
  static ServiceQueue* installed();
  // Posts to the installed queue; without one the notice is dropped with an error.
  static void Deliver(std::function<void()> fn, const Component* owner = nullptr, float delaySeconds = 0);

 private:
  struct Item {
    double due;
    uint64_t seq;
    bool hasOwner;
    Handle<const Component> owner;
    std::function<void()> fn;
  };
  std::vector<Item> items_, running_;
  uint64_t seq_ = 0;
};

}  // namespace horde
