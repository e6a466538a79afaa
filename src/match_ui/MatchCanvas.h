#pragma once
// The match screen's canvas, built in code: in-match HUD of both modes, the start countdown, the
// results panels, the chest page, the notices and the joystick, plus the templates of the screen's
// pop-ups. The scene assembly wires the returned references into the director and the player.
#include "platform/assets/Assets.h"
#include "platform/render/Sprite.h"

namespace tw {
class GameObject;
class Text;
class Transform;
}  // namespace tw

class DrogController;
class EdgeArrows;
class MatchMoments;
class MatchPause;
class MenuManager;
class RivalLabels;

// What the build made, read at once by the scene's assembly (plain pointers: nothing keeps this
// past the build; the members it fills are handles).
struct MatchCanvasRefs {
  tw::GameObject* canvas = nullptr;  // root object "Canvas" (carries the MenuManager)
  MenuManager* menu = nullptr;
  DrogController* knob = nullptr;       // the joystick's knob: PlayerController::touch
  tw::GameObject* touchArea = nullptr;  // joystick touch area (DragBgController), "<mode>/GamePlay/Joystick"
  tw::Transform* playerCanvas = nullptr;  // parent of score pop-ups and kill notices
  tw::GameObject* BulkUpText = nullptr;   // growth notice: PlayerController::BulkUpText
  tw::Transform* RankCanvas = nullptr;    // parent of the results ranking rows (Classic)
  tw::Transform* seconds30 = nullptr;     // the 30-second notice (inactive, scale 0)
  tw::Text* gameCountDownText = nullptr;  // the big last-five-seconds countdown (inactive)
  tw::GameObject* speedTips = nullptr;    // speed power-up indicator (inactive)
  tw::GameObject* scaleTips = nullptr;    // size power-up indicator (inactive)
  tw::TemplatePtr killTips;               // KillController::killTips
  tw::TemplatePtr RankPrefab;             // GameManager::RankPrefab
  tw::SpritePtr firstRankNum, secondRankNum, thirdRankNum;
  // Cues.
  MatchPause* pause = nullptr;
  RivalLabels* labels = nullptr;  // Classic only
  EdgeArrows* arrows = nullptr;
  tw::GameObject* tooBig = nullptr;      // PlayerController::tooBigTips
  tw::GameObject* youRing = nullptr;     // marks the player's whirlpool (inactive)
  tw::GameObject* burst = nullptr;       // the size-step burst (inactive)
  tw::GameObject* killBanner = nullptr;  // the kill banner (inactive)
  MatchMoments* moments = nullptr;
};

// Registers the screen's resource templates "ScoreTips" and "AddGold" (once; later calls keep them).
void RegisterMatchUiTemplates();

// Builds the "Canvas" tree in the active scene. The match director should exist already: the
// screen registers itself with it when its creation step runs (at once, or at the end of an
// enclosing build).
MatchCanvasRefs BuildMatchCanvas();
