/*
 * Turns the sound names of the authored record into clips and plays them for the bodies. UseClips
 * makes the six clips at the first call with a record and hands the same objects to later bodies;
 * Play passes a clip on to the audio manager.
 */
#include "field/humans/character_sounds.h"

#include "field/humans/humans_record.h"
#include "foundation/audio/audio_manager.h"

namespace shamble {

namespace {

engine::AudioClipPtr MakeClip(const VoiceClip& c) {
  if (c.name.empty()) return nullptr;
  return engine::AudioClip::Create(c.name, c.seconds);
}

// The record's clips, made once per record.
struct SharedClips {
  const HumansRecord* source = nullptr;
  engine::AudioClipPtr death, panic, party, surprise, tired, groan;
};

}  // namespace

void CharacterSounds::UseClips(const HumansRecord& record) {
  static SharedClips shared;
  // The record is recognised by its address and only the last one is kept, so going back to an
  // earlier record makes its clips anew.
  if (shared.source != &record) {
    shared = SharedClips{&record,
                         MakeClip(record.deathSound),
                         MakeClip(record.panicSound),
                         MakeClip(record.partySound),
                         MakeClip(record.surpriseSound),
                         MakeClip(record.tiredSound),
                         MakeClip(record.groanSound)};
  }
  deathSound = shared.death;
  panicSound = shared.panic;
  partySound = shared.party;
  surpriseSound = shared.surprise;
  tiredSound = shared.tired;
  groanSound = shared.groan;
}

void CharacterSounds::Play(const engine::AudioClipPtr& clip) {
  if (!clip || !AudioManager::Initialized()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayLimited(clip, 0.5f);
}

}  // namespace shamble
