// Builds the air strikes as scene content: an AirStrikeManager over a pool of inactive bombs made
// before the run, sized by the air-strike record.
#pragma once

namespace engine {
class GameObject;
}

namespace shamble {

struct AirStrikeDataObject;

// The template name the game scene instantiates.
inline constexpr const char* kAirStrikeManagerTemplate = "AirStrikeManager";

// Fills `root` with the bombs and the manager. Each bomb: its own audio source, a "Model" child with
// the trail, a "Shadow", an "Explosion" trigger sphere (tag and layer "BombExplosion") and an
// "ExplosionLoop" effect.
void BuildAirStrikeManager(engine::GameObject& root, AirStrikeDataObject& info);
// Registers the template under kAirStrikeManagerTemplate, built from the shipped record.
void RegisterAirStrikeManagerTemplate();

}  // namespace shamble
