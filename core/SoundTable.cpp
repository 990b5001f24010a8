/*
 * Holds the table that ties each sound field of GameManager to its clip, and builds the playing
 * sources from it. CreateSoundSources walks the rows in order, makes an object with an AudioSource
 * for each source a row asks for, and stores the results through the row's pointer to member, so
 * neither the loop nor its callers name a field. Lookups by name and the scene setup share this
 * one constant array. The fields are filled by CreateSoundSources alone here, so it has to run
 * before code that expects to find sources in them.
 */
#include "core/SoundTable.h"

#include <string>

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"

namespace horde {

namespace {

using G = GameManager;

// name, field, clip, sources, category
const SoundRow kSoundRows[] = {
    {"intro_music", &G::intro_music, "music_title", 1, kSoundMusic},
    {"musics", &G::musics, "music_run", 6, kSoundMusic},
    {"bossMusics", &G::bossMusics, "music_boss", 2, kSoundMusic},
    {"soundClick", &G::soundClick, "sfx_soundClick", 1, kSoundEffects},
    {"rejectSound", &G::rejectSound, "sfx_rejectSound", 1, kSoundEffects},
    {"cute_selection_sound", &G::cute_selection_sound, "sfx_cute_selection_sound", 1, kSoundEffects},
    {"unlockCharSound", &G::unlockCharSound, "sfx_unlockCharSound", 1, kSoundEffects},
    {"upgradeBoostSound", &G::upgradeBoostSound, "sfx_upgradeBoostSound", 1, kSoundEffects},
    {"openLootBoxSound", &G::openLootBoxSound, "sfx_openLootBoxSound", 1, kSoundEffects},
    {"rollLootBoxSound", &G::rollLootBoxSound, "sfx_rollLootBoxSound", 1, kSoundEffects},
    {"grabItemSound", &G::grabItemSound, "sfx_grabItemSound", 1, kSoundEffects},
    {"knockknockShopSound", &G::knockknockShopSound, "sfx_knockknockShopSound", 1, kSoundEffects},
    {"superMagnetSound", &G::superMagnetSound, "sfx_superMagnetSound", 1, kSoundEffects},
    {"adrenalineBoostHeartBeat", &G::adrenalineBoostHeartBeat, "sfx_adrenalineBoostHeartBeat", 1, kSoundEffects},
    {"flamethrowerSound", &G::flamethrowerSound, "sfx_flamethrowerSound", 1, kSoundEffects},
    {"appleGrab", &G::appleGrab, "sfx_appleGrab", 1, kSoundEffects},
    {"firstAidSound", &G::firstAidSound, "sfx_firstAidSound", 1, kSoundEffects},
    {"freeCouponSound", &G::freeCouponSound, "sfx_freeCouponSound", 1, kSoundEffects},
    {"adrenalineBoostPick", &G::adrenalineBoostPick, "sfx_adrenalineBoostPick", 1, kSoundEffects},
    {"pillsBoostSound", &G::pillsBoostSound, "sfx_pillsBoostSound", 1, kSoundEffects},
    {"rifleShotFromPlayerSound", &G::rifleShotFromPlayerSound, "sfx_rifleShotFromPlayerSound", 1, kSoundEffects},
    {"rifleShotFromZombieSound", &G::rifleShotFromZombieSound, "sfx_rifleShotFromZombieSound", 1, kSoundEffects},
    {"featherFlyingSound", &G::featherFlyingSound, "sfx_featherFlyingSound", 1, kSoundEffects},
    {"laserSound", &G::laserSound, "sfx_laserSound", 1, kSoundEffects},
    {"calltropInstallSound", &G::calltropInstallSound, "sfx_calltropInstallSound", 1, kSoundEffects},
    {"spearThrowSound", &G::spearThrowSound, "sfx_spearThrowSound", 1, kSoundEffects},
    {"repulse_sound", &G::repulse_sound, "sfx_repulse_sound", 1, kSoundEffects},
    {"iceShard_shoot_sound", &G::iceShard_shoot_sound, "sfx_iceShard_shoot_sound", 1, kSoundEffects},
    {"plantDestroy", &G::plantDestroy, "sfx_plantDestroy", 1, kSoundEffects},
    {"arcaneRuneSetSound", &G::arcaneRuneSetSound, "sfx_arcaneRuneSetSound", 1, kSoundEffects},
    {"arcaneRuneExplosionSound", &G::arcaneRuneExplosionSound, "sfx_arcaneRuneExplosionSound", 1, kSoundEffects},
    {"iceShardsErupt_sound", &G::iceShardsErupt_sound, "sfx_iceShardsErupt_sound", 1, kSoundEffects},
    {"pistolShotFromZombieSound", &G::pistolShotFromZombieSound, "sfx_pistolShotFromZombieSound", 1, kSoundEffects},
    {"openShopSound", &G::openShopSound, "sfx_openShopSound", 1, kSoundEffects},
    {"buySound", &G::buySound, "sfx_buySound", 1, kSoundEffects},
    {"slotMachineSound", &G::slotMachineSound, "sfx_slotMachineSound", 1, kSoundEffects},
    {"rollSound", &G::rollSound, "sfx_rollSound", 1, kSoundEffects},
    {"winSound", &G::winSound, "sfx_winSound", 1, kSoundEffects},
    {"slotMachineReelplay_sound", &G::slotMachineReelplay_sound, "sfx_slotMachineReelplay_sound", 1, kSoundEffects},
    {"slotMachineReelplayRolling_sound", &G::slotMachineReelplayRolling_sound, "sfx_slotMachineReelplayRolling_sound", 1, kSoundEffects},
    {"slotMachineReelWin1_sound", &G::slotMachineReelWin1_sound, "sfx_slotMachineReelWin1_sound", 1, kSoundEffects},
    {"slotMachineReelWin2_sound", &G::slotMachineReelWin2_sound, "sfx_slotMachineReelWin2_sound", 1, kSoundEffects},
    {"slotMachineReelWin3_sound", &G::slotMachineReelWin3_sound, "sfx_slotMachineReelWin3_sound", 1, kSoundEffects},
    {"slotMachineReelLose_sound", &G::slotMachineReelLose_sound, "sfx_slotMachineReelLose_sound", 1, kSoundEffects},
    {"exchangeItemSound", &G::exchangeItemSound, "sfx_exchangeItemSound", 1, kSoundEffects},
    {"depositSound", &G::depositSound, "sfx_depositSound", 1, kSoundEffects},
    {"withdrawSound", &G::withdrawSound, "sfx_withdrawSound", 1, kSoundEffects},
    {"hintSound", &G::hintSound, "sfx_hintSound", 1, kSoundEffects},
    {"itemFoundLootBoxSound", &G::itemFoundLootBoxSound, "sfx_itemFoundLootBoxSound", 1, kSoundEffects},
    {"grabEssenceSounds", &G::grabEssenceSounds, "sfx_grabEssenceSounds", 3, kSoundEffects},
    {"genericHitSmallSounds", &G::genericHitSmallSounds, "sfx_genericHitSmallSounds", 3, kSoundEffects},
    {"wolfBiteSounds", &G::wolfBiteSounds, "sfx_wolfBiteSounds", 3, kSoundEffects},
    {"sheepRamSounds", &G::sheepRamSounds, "sfx_sheepRamSounds", 3, kSoundEffects},
    {"StompSounds", &G::StompSounds, "sfx_StompSounds", 3, kSoundEffects},
    {"bearMaulSounds", &G::bearMaulSounds, "sfx_bearMaulSounds", 3, kSoundEffects},
    {"mudTossSounds", &G::mudTossSounds, "sfx_mudTossSounds", 3, kSoundEffects},
    {"giraffe_headSwingSounds", &G::giraffe_headSwingSounds, "sfx_giraffe_headSwingSounds", 3, kSoundEffects},
    {"groundSlamSounds", &G::groundSlamSounds, "sfx_groundSlamSounds", 3, kSoundEffects},
    {"catScratchSounds", &G::catScratchSounds, "sfx_catScratchSounds", 3, kSoundEffects},
    {"rhinoRampageSounds", &G::rhinoRampageSounds, "sfx_rhinoRampageSounds", 3, kSoundEffects},
    {"pawPunchSounds", &G::pawPunchSounds, "sfx_pawPunchSounds", 3, kSoundEffects},
    {"throwCarrotSounds", &G::throwCarrotSounds, "sfx_throwCarrotSounds", 3, kSoundEffects},
    {"quackSounds", &G::quackSounds, "sfx_quackSounds", 3, kSoundEffects},
    {"SlingshotSounds", &G::SlingshotSounds, "sfx_SlingshotSounds", 3, kSoundEffects},
    {"snakeAttackSounds", &G::snakeAttackSounds, "sfx_snakeAttackSounds", 3, kSoundEffects},
    {"acornArtilleryFiredSounds", &G::acornArtilleryFiredSounds, "sfx_acornArtilleryFiredSounds", 3, kSoundEffects},
    {"throwQuillSounds", &G::throwQuillSounds, "sfx_throwQuillSounds", 3, kSoundEffects},
    {"shellHitSounds", &G::shellHitSounds, "sfx_shellHitSounds", 3, kSoundEffects},
    {"lightExplosionSounds", &G::lightExplosionSounds, "sfx_lightExplosionSounds", 3, kSoundEffects},
    {"lightFishExplosionSounds", &G::lightFishExplosionSounds, "sfx_lightFishExplosionSounds", 3, kSoundEffects},
    {"spearHitSounds", &G::spearHitSounds, "sfx_spearHitSounds", 3, kSoundEffects},
    {"woodHitSounds", &G::woodHitSounds, "sfx_woodHitSounds", 3, kSoundEffects},
    {"woodSmashSounds", &G::woodSmashSounds, "sfx_woodSmashSounds", 3, kSoundEffects},
    {"zombieHitSounds", &G::zombieHitSounds, "sfx_zombieHitSounds", 3, kSoundEffects},
    {"zombieDieSounds", &G::zombieDieSounds, "sfx_zombieDieSounds", 3, kSoundEffects},
    {"zombieMoansSounds", &G::zombieMoansSounds, "sfx_zombieMoansSounds", 3, kSoundEffects},
    {"loseSounds", &G::loseSounds, "sfx_loseSounds", 3, kSoundEffects},
    {"reelStopResult_Sounds", &G::reelStopResult_Sounds, "sfx_reelStopResult_Sounds", 3, kSoundEffects},
    {"levelUpSounds", &G::levelUpSounds, "sfx_levelUpSounds", 3, kSoundEffects},
    {"heavyExplosionSounds", &G::heavyExplosionSounds, "sfx_heavyExplosionSounds", 3, kSoundEffects},
};

}  // namespace

// The span views the static array itself, so it and the addresses of its rows stay valid for as
// long as the program runs.
std::span<const SoundRow> SoundRows() { return kSoundRows; }

// Looks a row up by its exact field name, case included: "StompSounds" and "SlingshotSounds" start
// with a capital where their neighbours do not, so "stompSounds" finds nothing. The returned
// pointer aims into the static table and is not the caller's to free.
const SoundRow* FindSoundRow(std::string_view name) {
  // A plain scan in table order. The names in the table are all different, so the first match is
  // the only one; if a name were entered twice, the later row could not be reached from here.
  for (const SoundRow& row : kSoundRows)
    if (row.name == name) return &row;
  // An unknown or empty name ends here, so callers have to test the result before they use it.
  return nullptr;
}

// Works through the whole table in one pass. The holder supplies both the engine that creates the
// objects and the parent they hang under. A row's category is not applied to its sources here; it
// stays in the table for whoever sets the volume.
void CreateSoundSources(GameManager& gm, Object& holder) {
  Engine& engine = holder.engine();
  // Makes one source for one clip. The clip name comes in by value because a single row passes its
  // name unchanged while a group passes a freshly built, numbered one; either way the lambda owns
  // its copy and can move it on.
  auto make = [&](const SoundRow& row, std::string clip) {
    // The object is named after its clip. This has to come before the move into source->clip
    // below, which leaves the string with no dependable content.
    Object* o = engine.CreateObject(clip, &holder);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    // Decided by the row's name, not by its clip or category: changing "intro_music" in the table
    // without changing it here would stop the title music from looping. The rows of musics and
    // bossMusics get false although they are music too.
    source->loop = row.name == "intro_music";
    return source;
  };
  // The type of the field pointer decides the path, not the count column. A group row with a count
  // of 1 would still take the group path and get a clip ending in "_1".
  for (const SoundRow& row : kSoundRows) {
    // get_if gives null when the row points at a group; otherwise it gives the address of the
    // pointer to member, hence the double dereference in the assignment below.
    if (auto* single = std::get_if<Handle<AudioSource> G::*>(&row.field)) {
      // A single source plays the clip name as it stands, with no number: buySound gets
      // "sfx_buySound".
      gm.*(*single) = make(row, std::string(row.clip));
      continue;
    }
    // std::get throws when the variant holds the other alternative. It cannot here, because single
    // rows have already left through the continue above; a third kind of field in SoundRow would
    // need its own branch before this line.
    SoundGroup& group = gm.*std::get<SoundGroup G::*>(row.field);
    // Emptied first so that the group ends with exactly row.count entries even if the field
    // already held some.
    group.clear();
    // Clip numbers start at 1 while positions in the group start at 0: musics, with 6 sources,
    // gets "music_run_1" at index 0 up to "music_run_6" at index 5. A count of 0 would leave the
    // group empty.
    for (int i = 1; i <= row.count; ++i) group.push_back(make(row, std::string(row.clip) + "_" + std::to_string(i)));
  }
}

}  // namespace horde
