#pragma once
// The publish/subscribe hub reached through GGame::Game::EventManager(). Placeholder: the hub comes with
// the event manager; for now the service only exists.
class EventManager {};
