// ILoginScene: the login scene's side of the login-phase packets, which it reads and acts on.
#pragma once

class StackDataReader;

// The login scene implements it beside Scene; the packet handlers find it on the current scene.
// Each reader stands after the packet's header.
class ILoginScene {
public:
    virtual ~ILoginScene() = default;

    virtual void ServerListReceived(StackDataReader& reader) = 0;
    virtual void HandleRelayServerPacket(StackDataReader& reader) = 0;
    virtual void UpdateCharacterList(StackDataReader& reader) = 0;
    virtual void ReceiveCharacterList(StackDataReader& reader) = 0;
    virtual void HandleLoginDelayPacket(StackDataReader& reader) = 0;
    virtual void HandleErrorCode(StackDataReader& reader) = 0;
};
