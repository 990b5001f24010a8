// The headless application platform: no window. It keeps every setting, reports
// a settable fake display (1920x1080 at 60 Hz, language "en" unless a test sets
// others) and records every request in order for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Application.h"

namespace horde {

class HeadlessApp : public BasicAppPlatform {
 public:
  struct Entry {
    Request what;
    int a, b, c;       // the request's numbers (bools 0/1, enums by value)
    std::string text;  // the link of OpenURL
  };
  const std::vector<Entry>& requests() const { return requests_; }
  // The last request of that kind, or null.
  const Entry* Last(Request what) const;
  std::vector<std::string> openedUrls() const;
  void ClearRequests() { requests_.clear(); }

 protected:
  void Requested(Request what, int a, int b, int c, std::string_view text) override {
    requests_.push_back({what, a, b, c, std::string(text)});
  }

 private:
  std::vector<Entry> requests_;
};

}  // namespace horde
