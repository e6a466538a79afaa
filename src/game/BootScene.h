#pragma once
// The boot scene: the first scene of the app. It creates the controllers that live for the whole
// run and shows the loading bar while the home scene loads.
void RegisterBootScene();
