/*
 * Spins one reel in two phases: a steady scroll, then a straight-line move to the resting offset.
 * PressSlotMachineButton measures the column and starts SpinReel, which changes currentY frame by
 * frame and lets UpdateSymbolPositions turn that single offset into a position for each symbol.
 * The rolled weapon is read from the game manager between the phases, so the roll must be stored
 * there by then.
 */
#include "run/ReelSlotMachine.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

namespace {
Image* PictureOf(const Handle<RectTransform>& symbol) {
  RectTransform* rect = symbol.get();
  Object* picture = rect ? rect->object().GetChild(0) : nullptr;
  return picture ? picture->GetComponent<Image>() : nullptr;
}
}  // namespace

void ReelSlotMachine::Created() { FindManager(); }

// The reel may be built before the shared state: it looks again when it needs it.
GameManager* ReelSlotMachine::FindManager() {
  if (!manager)
    if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  return manager.get();
}

bool ReelSlotMachine::PressSlotMachineButton(int32_t /*player*/) {
  RectTransform* first = reel.empty() ? nullptr : reel[0].get();
  const float height = first ? first->size().y : 0;
  // Written as !(height > 0) so that a height that is not a number is refused too.
  if (reel.size() < 2 || !(height > 0)) {
    // It could never come to rest on the pay line.
    log::Warning("ReelSlotMachine {}: needs at least two symbols with a height above 0 to spin", reelNumber);
    return false;
  }
  symbolHeight = height;
  // Five symbols of height 100 give a loop of 510: the gap is added once to the whole column, not
  // between each pair.
  reelHeight = symbolHeight * static_cast<float>(reel.size()) + kReelGap;
  StartRoutine(SpinReel(kPayLine, reel), "SpinReel");
  return true;
}

// Takes its own copy of the symbol list, since the routine lives on across frames after its caller
// has returned. With a duration of 0 both loops are skipped and the reel goes straight to its
// target.
Routine ReelSlotMachine::SpinReel(int32_t targetIndex, std::vector<Handle<RectTransform>> symbols) {
  for (float elapsed = 0; elapsed < kScrollPart * spinDuration;) {
    const float dt = Time::unscaledDeltaTime();
    currentY -= spinSpeed * dt;
    UpdateSymbolPositions(symbols);
    elapsed += dt;
    co_await NextFrame{};
  }
  GameManager* gm = FindManager();
  const ItemRef* entries[] = {gm ? &gm->itemInReel1 : nullptr, gm ? &gm->itemInReel2 : nullptr,
                              gm ? &gm->itemInReel3 : nullptr};
  const ItemRef* entry = reelNumber >= 0 && reelNumber < 3 ? entries[reelNumber] : nullptr;
  // An entry can only be non-null when gm is, so gm needs no further check here. After a miss the
  // symbol keeps the picture it had.
  if (entry && *entry && static_cast<size_t>(targetIndex) < symbols.size())
    if (Image* picture = PictureOf(symbols[static_cast<size_t>(targetIndex)]))
      picture->sprite = gm->GetItemWeaponAccordingToItem((*entry)->ItemID);

  const float start = currentY;
  // An offset of minus one symbol height puts symbol 1 at y = 0. The move there can go up or down,
  // depending on where the scroll ended.
  const float target = -static_cast<float>(targetIndex) * symbolHeight;
  const float ease = kEasePart * spinDuration;
  for (float elapsed = 0; elapsed < ease;) {
    currentY = start + std::clamp(elapsed / ease, 0.0f, 1.0f) * (target - start);
    UpdateSymbolPositions(symbols);
    elapsed += Time::unscaledDeltaTime();
    co_await NextFrame{};
  }
  if ((gm = manager.get())) gm->PlayRandom(gm->reelStopResult_Sounds);
  // The loop's last step falls short of the target, so the exact offset is set here.
  currentY = target;
  UpdateSymbolPositions(symbols);
}

void ReelSlotMachine::UpdateSymbolPositions(const std::vector<Handle<RectTransform>>& symbols) {
  if (!(reelHeight > 0)) return;
  const float r = std::fmod(currentY, reelHeight);
  // Brings the offset back into (-reelHeight, 0]. With a loop of 510, -520 becomes -10 and 30
  // becomes -480.
  currentY = r > 0 ? r - reelHeight : r;
  const float count = static_cast<float>(symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i) {
    RectTransform* rect = symbols[i].get();
    if (!rect) continue;
    float y = currentY + static_cast<float>(i) * symbolHeight;
    // A symbol more than one and a half heights below 0 reappears at the top. With five symbols of
    // 100 and an offset of -480, symbol 0 moves from -480 to 30 while symbol 4 stays at -80.
    if (y < -1.5f * symbolHeight) {
      y += reelHeight;
    } else if (y > (count - 0.5f) * symbolHeight) {
      y -= reelHeight;
    }
    rect->anchoredPosition = {0, y};
  }
}

void ReelSlotMachine::ResetReel() {
  const GameManager* gm = FindManager();
  for (const Handle<RectTransform>& symbol : reel)
    if (Image* picture = PictureOf(symbol)) picture->sprite = gm ? gm->uiDisplay_back_of_item : std::string();
}

Object* ReelSlotMachine::PayLinePicture() const {
  if (reel.size() <= static_cast<size_t>(kPayLine)) return nullptr;
  RectTransform* rect = reel[kPayLine].get();
  return rect ? rect->object().GetChild(0) : nullptr;
}

}  // namespace horde
