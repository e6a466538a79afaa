#pragma once
// Registers every scene, template, picture and sound of the game.
void RegisterGame();
