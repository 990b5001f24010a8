/*
 * Searches the recorded requests: Last walks them from the newest back, openedUrls from the oldest
 * on, so links come out in opening order.
 */
#include "platform/backend/headless/HeadlessApp.h"

namespace horde {

// The pointer leads into requests_, so the next recorded request or ClearRequests may invalidate
// it.
const HeadlessApp::Entry* HeadlessApp::Last(Request what) const {
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
    if (it->what == what) return &*it;
  return nullptr;
}

std::vector<std::string> HeadlessApp::openedUrls() const {
  std::vector<std::string> out;
  for (const Entry& e : requests_)
    if (e.what == Request::OpenURL) out.push_back(e.text);
  return out;
}

}  // namespace horde
