#pragma once

namespace Quorvanel::Common {
class Sound;
}

namespace Quorvanel::Zolto {

// What the dice sources and the bots use of one die of a side.
class IDeterministicDie {
public:
    virtual ~IDeterministicDie() = default;

    virtual bool IsLocked() const = 0;
    // The face its current or last roll was decided to land on, set when the roll starts.
    virtual int TargetValue() const = 0;
    // The face it shows, set when the roll lands.
    virtual int Value() const = 0;
    // False and nothing else when the die is already in that state; otherwise sets the lock,
    // animates when asked and plays the pick sound when one is given (bots give none).
    virtual bool SetLocked(bool locked, bool animate, const Common::Sound* pickSound) = 0;
};

} // namespace Quorvanel::Zolto
