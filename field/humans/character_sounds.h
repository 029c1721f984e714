// A character body's voice: six clips (death, panic, party, surprise, tired, groan), each played on
// the audio manager's limited pool at half volume so a crowd never drowns the game.
#pragma once
#include "engine/core/object.h"
#include "engine/presentation/audio.h"

namespace shamble {

struct HumansRecord;

class CharacterSounds : public engine::Component {
 public:
  engine::AudioClipPtr deathSound, panicSound, partySound, surpriseSound, tiredSound, groanSound;

  // Sets the six clips from the authored record (one shared clip object per name for every body).
  void UseClips(const HumansRecord& record);

  void Death() const { Play(deathSound); }
  void Panic() const { Play(panicSound); }
  void Party() const { Play(partySound); }
  void Surprise() const { Play(surpriseSound); }
  void LeTired() const { Play(tiredSound); }
  void Groan() const { Play(groanSound); }

  // Plays on the audio manager's limited pool at volume 0.5; nothing without a clip or a manager.
  static void Play(const engine::AudioClipPtr& clip);
};

}  // namespace shamble
