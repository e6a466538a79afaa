#pragma once
// The match screen's phrases in each interface language (HUD, cues, pause, results, chest page).
namespace match_ui {
// Adds the table once; later calls do nothing.
void RegisterMatchPhrases();
}  // namespace match_ui
