// Input notifications: a list of std::function receivers that callers add and
// remove by the id Add returned (std::function cannot be compared, so the id is
// what a component keeps to unsubscribe when it is disabled).
//
// Invoking is safe against what receivers do meanwhile: a receiver added during
// an invoke is called from the next invoke on, a removed one is skipped at once,
// and a notice destroyed by one of its receivers stops the walk (Invoke returns
// false so the caller can stop touching its owner too).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace horde {

template <class... Args>
class InputNotice {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = uint32_t;  // 0 never names a receiver

  InputNotice() = default;
  InputNotice(const InputNotice&) = delete;
  InputNotice& operator=(const InputNotice&) = delete;
  ~InputNotice() {
    for (Walk* w = walk_; w; w = w->outer) w->dead = true;
  }

  // Adds a receiver; returns its id for Remove. An empty function is not added (returns 0).
  Id Add(Fn fn) {
    if (!fn) return 0;
    entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, std::move(fn)}));
    return lastId_;
  }
  // Removes the receiver with that id; unknown ids (and 0) are ignored.
  void Remove(Id id) {
    if (id == 0) return;
    for (auto& e : entries_)
      if (e && e->id == id) {
        e->id = 0;
        holes_ = true;
      }
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) e->id = 0;
    holes_ = true;
    Compact();
  }
  int count() const {
    int n = 0;
    for (const auto& e : entries_) n += e->id != 0;
    return n;
  }

  // Calls every receiver in the order they were added. False when the notice was
  // destroyed by a receiver.
  bool Invoke(Args... args) {
    Walk w{false, walk_};
    walk_ = &w;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* e = entries_[i].get();
      if (e->id == 0) continue;
      e->fn(args...);
      if (w.dead) return false;
    }
    walk_ = w.outer;
    Compact();
    return true;
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  struct Walk {
    bool dead;
    Walk* outer;
  };
  void Compact() {
    if (walk_ || !holes_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
    holes_ = false;
  }
  // Entries live on the heap so a receiver running while the list grows stays put.
  std::vector<std::unique_ptr<Entry>> entries_;
  Walk* walk_ = nullptr;
  Id lastId_ = 0;
  bool holes_ = false;
};

}  // namespace horde
