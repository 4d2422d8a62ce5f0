// The security levels and the gates they close: one table that the main menu's marks, its
// dispatch and quitting, and the zoom screen's refusal of restricted systems all read.
#pragma once

#include <array>
#include <optional>

namespace sw {

// Every level closes the gates of the levels below it, and more.
inline constexpr int kSecurityOpen = 0;          // the security menu sets a code word freely
inline constexpr int kSecurityMenuLocked = 1;    // the security menu asks for the code word
inline constexpr int kSecurityNoChanges = 2;     // no editing or saving, restricted systems hidden
inline constexpr int kSecurityNoGeneration = 3;  // and no new sector
inline constexpr int kSecurityNoSurveys = 4;     // and neither the zoom sub-menu nor the data menu
inline constexpr int kHighestSecurityLevel = kSecurityNoSurveys;

enum class Gate { Generate, Save, Edit, ZoomMenu, DataMenu, Quit, RestrictedZoom };

enum class GateEffect {
  NotCarriedOut,  // the main menu writes "N/A" over the key and ignores it
  NeedsCodeWord,  // the main menu asks for the code word first
  Refused,        // the zoom screen refuses a system marked restricted ("*" at position 40)
};

struct SecurityGate {
  Gate gate;
  char menuKey;  // the main menu's key, 0 for a gate that no menu key opens
  int fromLevel;
  GateEffect effect;
};

inline constexpr std::array<SecurityGate, 7> kSecurityGates{{
    {Gate::Generate, 'G', kSecurityNoGeneration, GateEffect::NotCarriedOut},
    {Gate::Save, 'S', kSecurityNoChanges, GateEffect::NotCarriedOut},
    {Gate::ZoomMenu, 'Z', kSecurityNoSurveys, GateEffect::NotCarriedOut},
    {Gate::Edit, 'E', kSecurityNoChanges, GateEffect::NotCarriedOut},
    {Gate::DataMenu, 'D', kSecurityNoSurveys, GateEffect::NotCarriedOut},
    {Gate::Quit, 'Q', kSecurityNoChanges, GateEffect::NeedsCodeWord},
    {Gate::RestrictedZoom, 0, kSecurityNoChanges, GateEffect::Refused},
}};

constexpr const SecurityGate& GateOf(Gate gate) {
  for (const SecurityGate& g : kSecurityGates) {
    if (g.gate == gate) return g;
  }
  return kSecurityGates.back();  // every gate is in the table
}

// Whether the gate is closed at the level.
constexpr bool IsClosed(Gate gate, int level) {
  return level >= GateOf(gate).fromLevel;
}

// The gate of a main menu key, if it has one.
constexpr std::optional<Gate> GateOfMenuKey(char key) {
  for (const SecurityGate& g : kSecurityGates) {
    if (g.menuKey != 0 && g.menuKey == key) return g.gate;
  }
  return std::nullopt;
}

// Whether the main menu leaves the key's option out at the level (marked "N/A", not carried out).
constexpr bool MenuKeyForbidden(char key, int level) {
  const std::optional<Gate> gate = GateOfMenuKey(key);
  return gate && GateOf(*gate).effect == GateEffect::NotCarriedOut && IsClosed(*gate, level);
}

}  // namespace sw
