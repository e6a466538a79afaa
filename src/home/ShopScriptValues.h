#pragma once
// Script values of the skin shop and the language: "value skins" and "value language".
void RegisterShopScriptValues();
