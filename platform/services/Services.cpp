/*
 * Reads the service settings from JSON and runs the queue that carries service notices to the main
 * loop. Parsing fills a copy and hands it over only when every field present has the right type.
 * Services call Deliver, which posts to the installed queue with a due time; Pump later takes out
 * what is due and runs it. Post and Pump must use the same clock, the engine's real time.
 */
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace horde {
namespace {
ServiceQueue* g_queue = nullptr;

// Without an engine the clock reads 0, so a notice's due time is just its delay.
double Now() { return Engine::HasCurrent() ? Engine::Current().realTime() : 0.0; }

// Copies a string field when present; false when it has another type.
bool ReadString(const nlohmann::json& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}
}  // namespace

std::string ServiceSettings::AchievementId(std::string_view key) const {
  for (const auto& [k, id] : achievements)
    if (k == key) return id;
  log::Warning("services: no identifier for the achievement '{}'", key);
  return std::string(key);
}

bool ParseServiceSettings(std::string_view json, ServiceSettings& out) {
  // With exceptions turned off, a syntax error yields a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error("services: the settings are not a JSON object");
    return false;
  }
  // Starts from the caller's values, so absent fields keep them and a failure halfway leaves out
  // untouched.
  ServiceSettings s = out;
  bool ok = ReadString(doc, "storeUrl", s.storeUrl);
  if (auto ad = doc.find("advertising"); ad != doc.end()) {
    if (!ad->is_object()) {
      ok = false;
    } else {
      // ReadString stands before && so that it still runs after an earlier field has failed.
      ok = ReadString(*ad, "gameId", s.advertising.gameId) && ok;
      ok = ReadString(*ad, "rewardedUnitId", s.advertising.rewardedUnitId) && ok;
      ok = ReadString(*ad, "fullScreenUnitId", s.advertising.fullScreenUnitId) && ok;
      if (auto t = ad->find("testMode"); t != ad->end()) {
        if (t->is_boolean()) s.advertising.testMode = t->get<bool>();
        else ok = false;
      }
    }
  }
  if (auto ach = doc.find("achievements"); ach != doc.end()) {
    if (!ach->is_object()) {
      ok = false;
    } else {
      // The listed achievements replace the earlier ones as a whole; they are not merged.
      s.achievements.clear();
      for (auto it = ach->begin(); it != ach->end(); ++it) {
        if (!it.value().is_string()) {
          ok = false;
          break;
        }
        s.achievements.emplace_back(it.key(), it.value().get<std::string>());
      }
    }
  }
  if (!ok) {
    log::Error("services: a settings field has the wrong type; the settings are not used");
    return false;
  }
  out = std::move(s);
  return true;
}

ServiceSettings LoadServiceSettings() {
  ServiceSettings s;
  if (auto text = LoadTextResource("services")) ParseServiceSettings(*text, s);
  return s;
}

// --- queue -------------------------------------------------------------------------

void ServiceQueue::Post(std::function<void()> fn, const Component* owner, float delaySeconds) {
  if (!fn) return;
  // hasOwner is stored apart from the handle, so that Pump can tell a notice posted without an
  // owner from one whose owner has since gone.
  Item item{Now() + std::max(delaySeconds, 0.0f), ++seq_, owner != nullptr,
            Handle<const Component>(owner), std::move(fn)};
  items_.push_back(std::move(item));
}

void ServiceQueue::Pump(double realTime) {
  // Only what was posted before this pump began; later posts wait.
  uint64_t lastSeq = seq_;
  auto waiting = [&](const Item& i) { return i.seq > lastSeq || i.due > realTime; };
  auto mid = std::stable_partition(items_.begin(), items_.end(), waiting);
  running_.clear();
  // Due notices leave items_ before any of them runs, so a notice may call Post without disturbing
  // this loop, and what it posts waits for the next pump even with no delay.
  for (auto it = mid; it != items_.end(); ++it) running_.push_back(std::move(*it));
  items_.erase(mid, items_.end());
  // By due time, then posting order. Posted at 10 with delay 0.5 and at 10.2 with none, a pump at
  // 11 runs the second first.
  std::stable_sort(running_.begin(), running_.end(),
                   [](const Item& a, const Item& b) { return a.due < b.due; });
  // The owner is checked just before each call, so a notice that destroys a component also
  // silences that component's later notices in this pump.
  for (Item& i : running_)
    if (!i.hasOwner || (i.owner && !i.owner->object().destroyed())) i.fn();
  running_.clear();
}

void ServiceQueue::Install(ServiceQueue* queue) { g_queue = queue; }

ServiceQueue* ServiceQueue::installed() { return g_queue; }

void ServiceQueue::Deliver(std::function<void()> fn, const Component* owner, float delaySeconds) {
  if (!g_queue) {
    log::Error("services: no service queue is installed; a notice is lost");
    return;
  }
  g_queue->Post(std::move(fn), owner, delaySeconds);
}

}  // namespace horde
