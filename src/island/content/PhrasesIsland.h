#pragma once
// The island screen's phrases in each interface language; added once when the scene is registered.
void AddIslandPhrases();
