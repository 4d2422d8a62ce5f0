// The atmosphere, life and colony surveys of worlds and ringworlds with an atmosphere.
#pragma once

namespace sw {

struct ProgramState;

// The Earth-like world "1" and the oxygen ringworld "R".
void SurveyOxygenWorld(ProgramState& state);
// The poison-atmosphere world "2" and ringworld "Q"; reads the gravity the picture set.
void SurveyPoisonWorld(ProgramState& state);
// Human and then alien colonies, each RandomInt(odds), at most one beside advanced natives.
void AddColonies(ProgramState& state, int odds);

}  // namespace sw
