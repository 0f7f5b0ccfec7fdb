#pragma once

#include "framework/ui/controls/TransportTempo.h"

class Player;

// The player's tempo as the editor's tempo widget sees it: set through the
// player's command queue, read from the tempo it publishes after each block.
//
// Threads: message thread; the player is not owned and must outlive this.
class PlayerTempo : public TransportTempo
{
public:
    explicit PlayerTempo (Player& player);

    double getTempo() const override;
    void setTempo (double bpm) override;

private:
    Player& player;
};
