#pragma once
// The home scene "Home": the home canvas with its panels and tips, built in steps so that a
// background load spreads it over frames, and the script values "home" and "scene".
void RegisterHomeScene();
