#pragma once
// The texts of the skin shop, the settings panel and the texts every screen shares, in the four
// languages. Adding them again is harmless.
void AddShopPhrases();
