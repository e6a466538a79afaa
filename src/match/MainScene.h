#pragma once
// The match's own parts of the scene "Main": the player's whirlpool, the rival and chest templates,
// the match's script values and the whirlpools' content values. The scene itself, with its screen,
// is put together at the top (game/MatchScene).

// Reads the cues, registers the templates and the match's script values.
void RegisterMatchTemplates();

// Content values of the whirlpools, shared by the player's and the rivals' templates.
namespace match_content {
extern const int kStartScale;
const char* const* RivalNames(int& count);
}  // namespace match_content
