// Scene data of the item tooltips: the tree that the tooltips of GameManager write
// into (children in the order GameManager addresses them), each player's own tooltip
// on a canvas over the players' panels, the unlock shop's tooltip and the golden pin's
// stat list. Nothing in a tooltip takes the pointer, so a tooltip over a card never
// takes the hover from it.
//
// The item tooltip, by child path:
//   0 item section: 0.0 header (0.0.0 picture, its child 0 an overlay; 0.0.1 name),
//     0.1 stat list (children 1 to 19 stat lines, 20 the description), 0.2 the card's
//     essence mark, 0.3 price box (0.3.0 the price);
//   1 weapon section: 1.0 header (1.0.0 picture, its child 0 the rank; 1.0.1 name;
//     1.0.2 and 1.0.3 the card's divider and spacer; 1.0.4 class icon), 1.1 weapon
//     block (children 1 to 5 the lines, 6 the upgrade hint or description), 1.2 the
//     card's essence mark, 1.3 the removable-weapon mark, 1.4 price box (1.4.0 the price);
//   2 stat section: 2.0 the stat's name, 2.1 its explanation.
#pragma once

#include <string_view>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace horde {

class GameManager;

// Canvas units of the 1920 x 1080 reference canvas.
// Texts of 27 units (18 pixels on a 1280 x 720 screen) in lines of 34, which a
// fallback font's taller line still clears.
inline constexpr Vec2 kItemTooltipSize{544, 312};
inline constexpr float kTooltipFont = 27, kTooltipLine = 34;

// A hidden item tooltip under parent, its centre at position from the parent's centre.
Object* BuildItemTooltip(Object& parent, std::string_view name, Vec2 position);

// The four players' item tooltips (ItemTooltip_Player1 to 4) on their own canvas,
// hidden; PlaceItemTooltip puts each where it stands for the run's players.
void BuildPlayerItemTooltips(Engine& engine, GameManager& gm);

// Puts player playerNumber's (0 to 3) item tooltip where it covers the fewest
// level-up cards for a run of `players` (1 to 4; others count as the nearest) and
// meets none of the players' panels and parts: alone on the free right side of the
// screen, else under the cards' top row, which fills first, as low as the players'
// bottom panels allow. Each spot is held to a screen edge, so it stays on the screen
// at any aspect.
void PlaceItemTooltip(Object& tooltip, int playerNumber, int players);

// The unlock shop's tooltip under the shop panel (the caller puts it at child 6):
// GameManager::RefreshItemsTooltips() fills its sections 0 and 1.
Object* BuildUnlockShopTooltip(Object& shop, Vec2 position);

// A stat list container (children 1 to 19 the stat lines, 20 the description line),
// its lines stacked from the top; centred at position, size in canvas units.
Object* BuildStatListContainer(Object& parent, std::string_view name, Vec2 position, Vec2 size, float fontSize,
                               float lineHeight, float descriptionLines);

}  // namespace horde
