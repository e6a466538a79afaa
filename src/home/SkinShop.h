#pragma once
// Builds the skin shop into the home canvas (closed) and its SkinController. Paths under the
// canvas: "SkinShop" (the controller), "SkinShop/Panel" (the body that scales in and out),
// ".../Panel/Body/CloseButton", ".../Body/Actions/UseButton", ".../Actions/BuyButton",
// ".../Actions/AdButton/UnlockButton" (child "NoAd"), ".../Actions/CurrentUse", and the entries
// ".../Body/List/Viewport/Content/WhirlpoolSkin/<skin name>" and ".../Content/ArrowSkin/<name>".
#include "platform/core/GameObject.h"

void BuildSkinShop(tw::GameObject& homeCanvas);
