// The start-up scene's controller: reads or creates the display keys of the profile
// store (a fresh profile leaves them to the game scene's one start-up write), sets the
// frame rate, plays the logo sequence and then loads the scene
// "gameplay", 11.7 s after the sequence began. The picture and text fades run in
// real time beside the sequence, whose waits are game time (the scale is 1 here).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Store.h"

namespace horde {

class AudioSource;

class Loading : public Component {
 public:
  // Scene data
  Handle<AudioSource> soundIntro;
  Handle<Object> circularLogo, shadowCircular, gameName, shadowgameName;  // pictures (Image)
  Handle<Object> loadingText;                                             // a screen text

  // Own copies of the profile's display values (read here, applied by the options);
  // their keys and first-launch values are in DisplayKeys (ProfileKeys.h).
  int32_t isFullScreen = 0;
  bool isVSync = false;
  int32_t currentResolutionIndex = 0;
  int32_t targetFramerateValue = 3;
  std::string settingsFile = "settings.txt";

  // Cursor, screen sleep, display keys, background running, frame rate.
  void Created() override;
  // Starts the routine "StartLoading".
  void Started() override;

  const std::string& GetSettingsFile() const { return settingsFile; }

  // The fades, as routines in real time. A picture fade of a missing object or one
  // without a picture logs a warning and does nothing; a text fade without its text
  // does nothing.
  Routine FadeInImage(Handle<Object> picture, float seconds);
  Routine FadeOutImage(Handle<Object> picture, float seconds);
  Routine FadeInText(Handle<Object> text, float seconds);

 private:
  Routine StartLoading();
  std::shared_ptr<Store> profile_;
};

}  // namespace horde
