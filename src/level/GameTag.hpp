#pragma once

#include <string_view>

// Constant strings used verbatim: object tags, names of operations delivered by
// name, settings-store keys, skeletal-animation names and parameter keys.
// The value is what matters (Sound holds "sound").
struct GameTag {
    // Object tags.
    static constexpr std::string_view BulletManager = "BulletManager";  // removes player bullets on contact
    static constexpr std::string_view Enemy = "Enemy";                  // chickens, meteorites, bosses
    static constexpr std::string_view HopQua = "HopQua";                // gift box that bullets can hit
    static constexpr std::string_view Player = "Player";                // the ship
    static constexpr std::string_view Safe = "Safe";                    // the ship's shield
    static constexpr std::string_view NenDuoi = "NenDuoi";              // bottom edge of the play field

    // Operation names.
    static constexpr std::string_view OnHit = "OnHit";
    static constexpr std::string_view Fire = "Fire";

    // Legacy settings-store keys.
    static constexpr std::string_view Sound = "sound";
    static constexpr std::string_view music = "music";
    static constexpr std::string_view shopBullet0 = "shopBullet0";
    static constexpr std::string_view shopBullet1 = "shopBullet1";
    static constexpr std::string_view shopBullet2 = "shopBullet2";
    static constexpr std::string_view shopBullet3 = "shopBullet3";
    static constexpr std::string_view shopBullet4 = "shopBullet4";
    static constexpr std::string_view shopBullet5 = "shopBullet5";
    static constexpr std::string_view map = "map";
    static constexpr std::string_view maxScore = "maxScore";
    static constexpr std::string_view coin = "coin";
    static constexpr std::string_view max_map = "max_map";
    static constexpr std::string_view highScore = "highScore";  // prefix, followed by the level number
    static constexpr std::string_view idShip = "idShip";

    // Skeletal-animation names.
    static constexpr std::string_view hit = "hit";
    static constexpr std::string_view animation = "animation";
    static constexpr std::string_view nomal = "nomal";
    static constexpr std::string_view p100 = "100%";
    static constexpr std::string_view pfire100 = "100%-fire";
    static constexpr std::string_view pfire60 = "60%-fire";
    static constexpr std::string_view pfire30 = "30%-fire";
    static constexpr std::string_view pfire10 = "10%-fire";
    static constexpr std::string_view p60 = "60%";
    static constexpr std::string_view p30 = "30%";
    static constexpr std::string_view p10 = "10%";

    // Keys of the parameter table handed to a chicken started on a computed path.
    static constexpr std::string_view path = "path";
    static constexpr std::string_view info = "info";
    static constexpr std::string_view time = "time";

    // Prefixes of legacy per-ship keys, followed by the ship index.
    static constexpr std::string_view maxPower = "maxPower";
    static constexpr std::string_view dame = "dame";
};
