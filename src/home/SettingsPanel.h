#pragma once
// Builds the settings panel into the home canvas (closed) with its SettingsManager. Paths under the
// canvas: "SettingPanel" (the manager; the home screen's settings button calls its OpenContent),
// "SettingPanel/SettingDetail" with "Bg" and "Content"; in "Content": "CloseBtn",
// "MusicRow/MusicBtn", "SoundRow/SoundBtn", "LanguageRow/PrevBtn", "LanguageRow/NextBtn" and the
// language's name "LanguageRow/LanguageName".
#include "platform/core/GameObject.h"

void BuildSettingsPanel(tw::GameObject& homeCanvas);
