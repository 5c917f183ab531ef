/*
 * Pairs a set of fixed button names with one query per name, holding no state of its own.
 */
#pragma once

namespace CodeBase::Infrastructure {

// Whether one of the game's named on-screen buttons was released in this frame.
class InputService {
public:
    // These texts are the keys handed to OnScreenButtons, so changing one changes which button its
    // query asks about.
    static constexpr const char* HealthPack = "HealthPack";
    static constexpr const char* GrenadeThrow = "GrenadeThrow";
    static constexpr const char* RifleAmmoBuy = "RifleAmmoBuy";
    static constexpr const char* ShotgunAmmoBuy = "ShotgunAmmoBuy";
    static constexpr const char* HealthPackBuy = "HealthPackBuy";
    static constexpr const char* GrenadeBuy = "GrenadeBuy";
    static constexpr const char* Fire = "Fire";

    bool IsHealthPackBtnUp() const;
    bool IsGrenadeBtnUp() const;
    bool IsRifleAmmoBuyBtnUp() const;
    bool IsShotgunAmmoBuyBtnUp() const;
    bool IsHealthPackBuyBtnUp() const;
    bool IsGrenadeBuyBtnUp() const;
    bool IsAttackButtonUp() const;
};

}  // namespace CodeBase::Infrastructure
