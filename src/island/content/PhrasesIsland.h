#pragma once
// The island screen's phrases in the four languages; added once when the scene is registered.
void AddIslandPhrases();
