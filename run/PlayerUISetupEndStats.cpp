// The interface controller's part of the run's end: the player's statistics shown in
// its own level-up part.
#include <cmath>
#include <string>

#include "player/CharacterObject.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// Which level-up part of which position shows player k's statistics, with one or
// two players and with three or four.
struct EndPart {
  int position, part;
};
constexpr EndPart kFewPlayers[PlayerUISetup::kPanelPositions] = {
    {0, PlayerUISetup::kLevelUpPartChild}, {1, PlayerUISetup::kLevelUpPartChild}, {-1, 0}, {-1, 0}};
constexpr EndPart kManyPlayers[PlayerUISetup::kPanelPositions] = {
    {0, PlayerUISetup::kCompactLevelUpPartChild}, {1, PlayerUISetup::kCompactLevelUpPartChild},
    {2, PlayerUISetup::kLevelUpPartChild}, {3, PlayerUISetup::kLevelUpPartChild}};
constexpr int kFewPlayersMax = 2;
constexpr int kHiddenAtEnd[] = {1, 3, 4, 5};

void ShowChild(Object* parent, int child, bool on) {
  if (Object* c = parent ? parent->GetChild(child) : nullptr) c->SetActive(on);
}

// The whole part of a real, cut towards zero ("0" for what is not a number).
std::string WholeText(float v) {
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

}  // namespace

void PlayerUISetup::EnableAndRefreshEndingStats() {
  if (myPlayerNumber < 0 || myPlayerNumber >= kPanelPositions) return;
  const MapManager* map = mapManager.get();
  const int players = map ? map->GetNumberOfPlayers() : 1;
  const bool few = players <= kFewPlayersMax;
  const EndPart where = (few ? kFewPlayers : kManyPlayers)[myPlayerNumber];
  Object* position = PanelPosition(where.position);
  Object* part = position ? position->GetChild(where.part) : nullptr;
  if (!part) return;
  part->SetActive(true);
  ShowChild(part, kStatsPageChild, few);
  // A run lost before its first level-up has never filled the stats page and the
  // character block: they show the run's last totals, not blanks.
  if (few) RefreshPlayerStats();
  for (int child : kHiddenAtEnd) ShowChild(part, child, false);
  ShowChild(part, kEndStatsChild, true);
  Object* stats = part->GetChild(kEndStatsChild);
  RefreshFinalStats(stats ? stats->GetChild(0) : nullptr);
}

void PlayerUISetup::RefreshFinalStats(Object* thisStatsHolder) {
  Object* character = MyCharacter.get();
  const CharacterObject* c = character ? character->GetComponent<CharacterObject>() : nullptr;
  if (!thisStatsHolder || !c) return;
  const std::string values[kEndStatsRows] = {WholeText(c->GetTotalDmgDone()), std::to_string(c->GetZombiesKilled()),
                                             WholeText(c->GetEssenceCollectedInRun()),
                                             WholeText(c->GetEssenceSpentInRun()), std::to_string(c->GetItemsCollected())};
  for (int row = 0; row < kEndStatsRows; ++row) {
    Object* r = thisStatsHolder->GetChild(row);
    Object* textObject = r ? r->GetChild(0) : nullptr;
    if (Text* text = textObject ? textObject->GetComponent<Text>() : nullptr) text->SetText(values[row]);
  }
}

}  // namespace horde
