#pragma once
// A screen type with no behaviour; the screen manager never creates it.
#include "ui/UIScreen.h"

class ReviveScreen : public UIScreen {};
