#pragma once
// The texts of the skin shop, the settings panel and the texts every screen shares, in each interface
// language. Adding them again is harmless.
void AddShopPhrases();
