#pragma once
// Registers every scene, template, picture and sound of the game; later calls do nothing.
void RegisterGame();
