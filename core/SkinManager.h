#pragma once
// The car-skin store reached through GGame::Game::SkinManager(). Placeholder: the skins come with the
// shop; the game flow only makes sure the service exists.
class SkinManager {
public:
    // Does nothing yet.
    void Init() {}
};
