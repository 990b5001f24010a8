#include "scenes/TreePanels.h"

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/Item.h"
#include "core/TextKeys.h"
#include "core/TranslateObject.h"
#include "platform/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiText.h"
#include "run/PlayerUISetup.h"
#include "run/ReelSlotMachine.h"
#include "scenes/PanelWidgets.h"

namespace horde {

namespace {

using namespace panel;

// Canvas units of the 1920 x 1080 reference canvas; texts are at least 28 units.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kMachineSize{720, 540}, kMachineAt{0, 92};
constexpr float kSymbolHeight = 90, kReelWidth = 150, kReelStep = 176;
constexpr int kSymbols = 3;
constexpr float kWindowAt = -10;  // the pay line, from the machine's centre
constexpr float kSpinSeconds[] = {2.6f, 3.2f, 3.8f};  // the reels stop one after another, all before the result
constexpr Vec2 kRewardSize{96, 96};
constexpr Vec2 kPayLineMark{28, 14};
constexpr Vec2 kRewardHome[] = {{-87.6f, 15.1f}, {3.2f, 15.1f}, {89.8f, 15.1f}};
constexpr Vec2 kButton{300, 84};
// The shop and the bank fit between the top and the bottom players' panels on a
// 19.5:9 phone, whose canvas is 978 units high; the bank's exit stands clear under
// its two buttons.
constexpr Vec2 kShopSize{1010, 600}, kBankSize{820, 560};
constexpr float kGoodsAt = -30;
constexpr Vec2 kGood{226, 280};
// The chat and its answers stand over the bottom players' panels, which reach 170
// units over the screen's bottom edge (their bottom edges, in canvas units).
constexpr Vec2 kChatSize{760, 190};
constexpr float kChatAt = 290, kChatAnswersAt = 188;

constexpr Color kFrame{0.11f, 0.09f, 0.09f, 0.96f};
constexpr Color kFrameOpaque{0.11f, 0.09f, 0.09f, 1};
constexpr Color kMachineBody{0.45f, 0.08f, 0.1f, 1};
constexpr Color kReelBack{0.95f, 0.93f, 0.88f, 1};
constexpr Color kButtonColor{0.93f, 0.74f, 0.2f, 1};
constexpr Color kPriceBack{0.08f, 0.07f, 0.07f, 0.9f};
constexpr Color kBalloon{1, 1, 1, 0.96f};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGold{1, 0.835f, 0, 1};
constexpr Color kWhite = Color::White();

Text* Translated(Object* o, TextKey key, float size, Color c, UiAlignment alignment = UiAlignment::MiddleCenter) {
  Text* text = Label(o, size, c, alignment, true);
  o->AddComponent<TranslateObject>()->valueTranslation = TextKeyName(key);
  return text;
}

using Press = void (PlayerUISetup::*)();

// A button: child 0 its label, child 1 (with a hint) the key-hint picture.
Object* BuildButton(Object* parent, const char* name, Vec2 at, TextKey label, Handle<PlayerUISetup> ui, Press press,
                    bool withHint = false) {
  Object* b = Centred(parent, name, at, kButton);
  Fill(b, kButtonColor, "", true);
  b->AddComponent<Button>()->onClick = [ui, press] {
    if (PlayerUISetup* p = ui.get()) (p->*press)();
  };
  Translated(Centred(b, "Label", {withHint ? 20.0f : 0.0f, 0}, {kButton.x - (withHint ? 60 : 16), kButton.y - 8}), label, 28,
             kBlack);
  if (withHint) Fill(Widget(b, "KeyHint", {0, 0.5f}, {0, 0.5f}, {8, 0}, {40, 40}), kWhite);
  return b;
}

// --- the shared slot machine -----------------------------------------------------------------

void BuildReel(Object* window, int number, GameManager& gm, Handle<Object>& field) {
  static const char* kNames[] = {"Reel1", "Reel2", "Reel3"};
  Object* reel = Centred(window, kNames[number], {(static_cast<float>(number) - 1) * kReelStep, 0},
                         {kReelWidth, kSymbolHeight * 3});
  Fill(reel, kReelBack);
  auto* spin = reel->AddComponent<ReelSlotMachine>();
  spin->reelNumber = number;
  spin->spinDuration = kSpinSeconds[number];
  for (int i = 0; i < kSymbols; ++i) {
    Object* symbol = Centred(reel, "Symbol", {0, static_cast<float>(i - ReelSlotMachine::kPayLine) * kSymbolHeight},
                             {kReelWidth - 10, kSymbolHeight - 10});
    Fill(Centred(symbol, "Picture", {}, {kSymbolHeight - 20, kSymbolHeight - 20}), kWhite, gm.uiDisplay_back_of_item);
    spin->reel.emplace_back(symbol->GetComponent<RectTransform>());
  }
  field = reel;
}

void BuildSlotMachine(Object& canvas, GameManager& gm) {
  Object* panel = Centred(&canvas, "SlotMachinePanel", kMachineAt, kMachineSize);
  Fill(panel, kFrameOpaque);
  // 0 marquee, 1 the reel window, 2 the ticket counter, 3 its label, 4 the body.
  Fill(Widget(panel, "Marquee", {0.5f, 1}, {0.5f, 1}, {0, -6}, {kMachineSize.x - 220, 14}), kGold);
  Object* window = Centred(panel, "ReelWindow", {0, kWindowAt}, {kReelStep * 3, kSymbolHeight * 3});
  Label(Widget(panel, "TicketCounter", {1, 1}, {1, 1}, {-16, -12}, {80, 46}), 36, kGold, UiAlignment::MiddleRight, true);
  Translated(Widget(panel, "TicketLabel", {1, 1}, {1, 1}, {-100, -12}, {220, 46}), TextKey::kSlotTickets, 30, kWhite,
             UiAlignment::MiddleRight);
  Object* body = Centred(panel, "Body", {}, kMachineSize);
  Fill(Hidden(Widget(body, "LightLeft", {0, 0.5f}, {0.5f, 0.5f}, {0, 60}, {36, 36})), kWhite, "light");
  Fill(Hidden(Widget(body, "LightRight", {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {36, 36})), kWhite, "light");
  Fill(Widget(body, "Handle", {1, 0.5f}, {0, 0.5f}, {8, 0}, {40, 180}), kMachineBody);
  Object* result = Hidden(Widget(body, "Result", {0.5f, 0}, {0.5f, 0}, {0, 14}, {680, 56}));
  Label(result, 42, kGold, UiAlignment::MiddleCenter, true);
  BuildReel(window, 0, gm, gm.Reel1);
  BuildReel(window, 1, gm, gm.Reel2);
  BuildReel(window, 2, gm, gm.Reel3);
  // A spinning symbol goes half a symbol below the window and one and a half above it
  // before it wraps: covers in the machine's colour hide it there.
  Fill(Widget(window, "CoverTop", {0.5f, 1}, {0.5f, 0}, {0, 0}, {kReelStep * 3, kSymbolHeight * 1.5f}), kFrameOpaque);
  Fill(Widget(window, "CoverBottom", {0.5f, 0}, {0.5f, 1}, {0, 0}, {kReelStep * 3, kSymbolHeight * 0.5f}), kFrameOpaque);
  // Gold marks either side of the pay line, the middle row, which alone pays.
  const float markX = kReelStep + kReelWidth * 0.5f + 4 + kPayLineMark.x * 0.5f;
  Fill(Centred(window, "PayLineLeft", {-markX, 0}, kPayLineMark), kGold);
  Fill(Centred(window, "PayLineRight", {markX, 0}, kPayLineMark), kGold);
  Handle<Object>* rewards[] = {&gm.SlotMachineReward1, &gm.SlotMachineReward2, &gm.SlotMachineReward3};
  for (int k = 0; k < 3; ++k) {
    Object* reward = Hidden(Centred(panel, "Reward", kRewardHome[k], kRewardSize));
    Fill(reward, kWhite);
    *rewards[k] = reward;
  }
  panel->SetActive(false);
  gm.SlotMachinePanel = panel;
}

void BuildChat(Object& canvas, GameManager& gm) {
  Object* chat = Widget(&canvas, "ShopOwnerChat", {0.5f, 0}, {0.5f, 0}, {0, kChatAt}, kChatSize);
  // 0 the shop owner's picture, 1 the balloon with its text as child 0.
  Fill(Widget(chat, "ShopOwner", {0, 0.5f}, {0, 0.5f}, {0, 0}, {150, 150}), kWhite, "fx_beaver");
  Object* balloon = Widget(chat, "Balloon", {1, 0.5f}, {1, 0.5f}, {0, 0}, {kChatSize.x - 170, kChatSize.y});
  Fill(balloon, kBalloon);
  Label(Centred(balloon, "Text", {}, {kChatSize.x - 200, kChatSize.y - 20}), 30, kBlack, UiAlignment::MiddleCenter, false);
  chat->SetActive(false);
  gm.ShopOwnerChat = chat;
}

// --- each player's panels ------------------------------------------------------------------------

// A good of the shop: child 0 the price box with its text as child 0, then picture and name.
Object* BuildGood(Object* goods, int k, const char* picture, TextKey name, Handle<PlayerUISetup> ui, Press press) {
  Object* g = Centred(goods, "Good", {(static_cast<float>(k) - 1.5f) * (kGood.x + 14), 0}, kGood);
  Fill(g, kButtonColor, "", true);
  g->AddComponent<Button>()->onClick = [ui, press] {
    if (PlayerUISetup* p = ui.get()) (p->*press)();
  };
  Object* price = Widget(g, "Price", {0.5f, 0}, {0.5f, 0}, {0, 8}, {kGood.x - 20, 50});
  Fill(price, kPriceBack);
  Label(Centred(price, "Value", {}, {kGood.x - 30, 46}), 32, kGold, UiAlignment::MiddleCenter, true);
  Fill(Centred(g, "Picture", {0, 0}, {90, 90}), kWhite, picture);
  Translated(Widget(g, "Name", {0.5f, 1}, {0.5f, 1}, {0, -4}, {kGood.x - 12, 80}), name, 28, kBlack);
  return g;
}

std::string ItemName(int id) { return Item(id).Name; }

void BuildShop(Object& canvas, PlayerUISetup& ui, Handle<PlayerUISetup> self) {
  Object* shop = Centred(&canvas, "Panel_ShopPanel", {}, kShopSize);
  Fill(shop, kFrame);
  // 0 the owner (its child 5 the speech balloon), 1 goods, 2 loot icon, 3 loot label,
  // 4 frame line, 5 back, 6 loot text.
  Object* owner = Widget(shop, "Owner", {0.5f, 1}, {0.5f, 1}, {0, -14}, {kShopSize.x - 40, 150});
  Fill(Widget(owner, "Picture", {0, 0.5f}, {0, 0.5f}, {0, 0}, {130, 130}), kWhite, "fx_beaver");
  for (int i = 1; i < 5; ++i) Hidden(Centred(owner, "Spare", {}, {1, 1}));
  Object* speech = Widget(owner, "Speech", {1, 0.5f}, {1, 0.5f}, {0, 0}, {kShopSize.x - 200, 130});
  Fill(speech, kBalloon);
  Label(Centred(speech, "Text", {}, {kShopSize.x - 230, 120}), 30, kBlack, UiAlignment::MiddleCenter, false);
  Object* goods = Centred(shop, "Panel_ShopButtons", {0, kGoodsAt}, {4 * (kGood.x + 14), kGood.y});
  BuildGood(goods, 0, "adrenalineBoost", TextKey::kAdrenalineGood, self, &PlayerUISetup::PressExchangeLootForAdrenaline);
  BuildGood(goods, 1, "pillsBoost", TextKey::kPillsGood, self, &PlayerUISetup::PressExchangeLootForPills);
  Object* boots = BuildGood(goods, 2, "item311", TextKey::kAdrenalineGood, self, &PlayerUISetup::PressExchangeForProtectiveBoots);
  Object* axe = BuildGood(goods, 3, "item310", TextKey::kAdrenalineGood, self, &PlayerUISetup::PressExchangeForAxe);
  // The passive items carry their catalogue names.
  boots->GetChild(2)->GetComponent<TranslateObject>()->valueTranslation = ItemName(PlayerUISetup::kBootsItem);
  axe->GetChild(2)->GetComponent<TranslateObject>()->valueTranslation = ItemName(PlayerUISetup::kAxeItem);
  Fill(Widget(shop, "LootIcon", {0, 0}, {0, 0}, {24, 30}, {46, 46}), kWhite, "lootIcon");
  Translated(Widget(shop, "LootLabel", {0, 0}, {0, 0}, {78, 30}, {170, 46}), TextKey::kTeamLoot, 30, kWhite,
             UiAlignment::MiddleLeft);
  Hidden(Centred(shop, "Spare", {}, {1, 1}));
  BuildButton(shop, "Back", {kShopSize.x * 0.5f - kButton.x * 0.5f - 24, -kShopSize.y * 0.5f + kButton.y * 0.5f + 20},
              TextKey::kTreeBack, self, &PlayerUISetup::PressBackFromShop, true);
  Label(Widget(shop, "LootText", {0, 0}, {0, 0}, {250, 30}, {160, 46}), 34, kGold, UiAlignment::MiddleLeft, true);
  shop->SetActive(false);
  ui.Panel_ShopPanel = shop;
  ui.Panel_ShopButtons = goods;
}

void BuildBank(Object& canvas, PlayerUISetup& ui, Handle<PlayerUISetup> self) {
  Object* bank = Centred(&canvas, "Panel_BankPanel", {}, kBankSize);
  Fill(bank, kFrame);
  // 0 the banker (child 0 the speech balloon, its text child 0), 1 buttons and info,
  // 2 picture, 3 spare, 4 exit.
  Object* banker = Widget(bank, "Banker", {0.5f, 1}, {0.5f, 1}, {80, -14}, {kBankSize.x - 200, 130});
  Object* speech = Centred(banker, "Speech", {}, {kBankSize.x - 200, 130});
  Fill(speech, kBalloon);
  Label(Centred(speech, "Text", {}, {kBankSize.x - 230, 120}), 30, kBlack, UiAlignment::MiddleCenter, false);
  Object* info = Centred(bank, "Panel_BankButtonsAndInfo", {0, -40}, {kBankSize.x - 40, 260});
  BuildButton(info, "Deposit", {-kButton.x * 0.5f - 20, -70}, TextKey::kDeposit, self, &PlayerUISetup::PressDeposit);
  BuildButton(info, "Withdraw", {kButton.x * 0.5f + 20, -70}, TextKey::kWithdraw, self, &PlayerUISetup::PressWithdraw);
  Label(Centred(info, "Balance", {0, 70}, {kBankSize.x - 60, 50}), 38, kGold, UiAlignment::MiddleCenter, true);
  Label(Centred(info, "Interest", {0, 16}, {kBankSize.x - 60, 44}), 30, kWhite, UiAlignment::MiddleCenter, true);
  Fill(Widget(bank, "Picture", {0, 1}, {0, 1}, {20, -14}, {130, 130}), kWhite, "essenceIcon");
  Hidden(Centred(bank, "Spare", {}, {1, 1}));
  BuildButton(bank, "Exit", {kBankSize.x * 0.5f - kButton.x * 0.5f - 24, -kBankSize.y * 0.5f + kButton.y * 0.5f + 20},
              TextKey::kTreeBack, self, &PlayerUISetup::PressExitBank, true);
  bank->SetActive(false);
  ui.Panel_BankPanel = bank;
  ui.Panel_BankButtonsAndInfo = info;
}

}  // namespace

void BuildTreePanels(Engine& engine, Object& canvas, GameManager& gm) {
  if (gm.uiDisplay_back_of_item.empty()) gm.uiDisplay_back_of_item = "cardBack";
  BuildSlotMachine(canvas, gm);
  BuildChat(canvas, gm);
  // The back action's key on a keyboard is R (entry 6); a gamepad's is B (entry 1).
  constexpr size_t kBackKey = PlayerUISetup::kBackKeyHint;
  if (gm.keyboardKeysSprite.size() <= kBackKey) gm.keyboardKeysSprite.resize(kBackKey + 1);
  gm.keyboardKeysSprite[kBackKey].assign(1, 'R');  // not = "R": GCC 12 warns falsely (-Wrestrict)
}

void BuildPlayerTreePanels(Object& canvas, PlayerUISetup& ui) {
  Handle<PlayerUISetup> self(&ui);
  Object* slot = Centred(&canvas, "Panel_SlotMachineButtons", {1, -230}, {3 * kButton.x + 60, kButton.y});
  BuildButton(slot, "Roll", {0, 0}, TextKey::kSlotRoll, self, &PlayerUISetup::RollSlotMachine);
  BuildButton(slot, "Back", {kButton.x + 30, 0}, TextKey::kTreeBack, self, &PlayerUISetup::PressBackFromSlotMachine, true);
  Object* ticket = BuildButton(slot, "BuyTicket", {-kButton.x - 30, 0}, TextKey::kSlotBuyTicket, self,
                               &PlayerUISetup::PressExchangeLootForTicket);
  // The purchase button's child 0 holds the price (its child 0); the label follows.
  Object* label = ticket->GetChild(0);
  label->GetComponent<RectTransform>()->Set(kCentre, kCentre, kCentre, {-34, 0}, {kButton.x - 84, kButton.y - 8});
  Object* price = Widget(ticket, "Price", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {60, 56});
  Fill(price, kPriceBack);
  Label(Centred(price, "Value", {}, {56, 50}), 30, kGold, UiAlignment::MiddleCenter, true);
  price->SetSiblingIndex(0);
  slot->SetActive(false);
  ui.Panel_SlotMachineButtons = slot;

  BuildShop(canvas, ui, self);
  BuildBank(canvas, ui, self);

  Object* chat = Widget(&canvas, "Panel_BusinessBeaverChatButtons", {0.5f, 0}, {0.5f, 0}, {85, kChatAnswersAt},
                        {2 * kButton.x + 40, kButton.y});
  BuildButton(chat, "Accept", {-kButton.x * 0.5f - 20, 0}, TextKey::kChatAccept, self,
              &PlayerUISetup::PressAcceptBusinessBeaverChat);
  BuildButton(chat, "Reject", {kButton.x * 0.5f + 20, 0}, TextKey::kChatReject, self,
              &PlayerUISetup::PressRejectBusinessBeaverChat);
  chat->SetActive(false);
  ui.Panel_BusinessBeaverChatButtons = chat;
}

}  // namespace horde
