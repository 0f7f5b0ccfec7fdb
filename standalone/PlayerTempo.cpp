/*
 * Passes each tempo read and write straight to the player and caches nothing.
 */
#include "standalone/PlayerTempo.h"

#include "standalone/Player.h"

PlayerTempo::PlayerTempo (Player& tempoOwner)
    : player (tempoOwner)
{
}

double PlayerTempo::getTempo() const
{
    return player.getTempo();
}

void PlayerTempo::setTempo (double bpm)
{
    player.setTempo (bpm);
}
