#include "particles/Effects.h"

namespace art {

namespace {

// A burst that flies out in every direction and fades.
ParticleEffect burst(const char* file, const char* texture, int count, double life, double speed, double size,
                     Rgba from, Rgba to)
{
    ParticleEffect e;
    e.file = file;
    e.texture = texture;
    e.maxParticles = count;
    e.duration = 0.2;
    e.life = life;
    e.lifeVar = life * 0.3;
    e.speed = speed;
    e.speedVar = speed * 0.35;
    e.startSize = size;
    e.startSizeVar = size * 0.3;
    e.finishSize = size * 0.25;
    e.finishSizeVar = size * 0.1;
    e.startColor = from;
    e.finishColor = to;
    e.startColorVar = {0.05, 0.05, 0.05, 0};
    return e;
}

// Weather: an endless, gentle fall from a line along the top edge, across the whole width.
ParticleEffect weather(const char* file, const char* texture, int count, double life, double angle, double speed,
                       double size, Rgba from, Rgba to)
{
    ParticleEffect e;
    e.file = file;
    e.texture = texture;
    e.oneShot = false;
    e.duration = -1;
    e.maxParticles = count;
    e.life = life;
    e.lifeVar = life * 0.2;
    e.angle = angle;
    e.angleVar = 12;
    e.speed = speed;
    e.speedVar = speed * 0.3;
    e.startSize = size;
    e.startSizeVar = size * 0.35;
    e.finishSize = size * 0.9;
    e.finishSizeVar = size * 0.3;
    e.rotationStart = 0;
    e.rotationStartVar = 180;
    e.rotationEnd = 360;
    e.rotationEndVar = 180;
    e.sourceVarX = 430;
    e.sourceY = 20;
    e.positionType = 0;
    e.additive = false;
    e.startColor = from;
    e.finishColor = to;
    return e;
}

}  // namespace

std::vector<ParticleEffect> makeParticleEffects()
{
    std::vector<ParticleEffect> effects;

    // Instant hit of the pea popper and the gatling at the target.
    effects.push_back(burst("lizi/dj1.plist", "lizi/spark.png", 36, 0.3, 95, 14, {1, 0.92, 0.35, 1}, {0.6, 1, 0.3, 0}));

    // Poison dart arrival: a green splash that drips.
    ParticleEffect poison = burst("lizi/dj2.plist", "lizi/spark.png", 30, 0.45, 55, 13, {0.55, 1, 0.3, 0.95},
                                  {0.35, 0.75, 0.1, 0});
    poison.gravityY = -90;
    poison.angle = 90;
    poison.angleVar = 70;
    effects.push_back(poison);

    // A disc cutting through an enemy: sparks that fall.
    ParticleEffect cut = burst("lizi/dj5.plist", "lizi/spark.png", 26, 0.25, 150, 9, {1, 0.85, 0.45, 1},
                               {1, 0.45, 0.1, 0});
    cut.gravityY = -260;
    effects.push_back(cut);

    // The lightning beam's hit, restarted on every damaging step: a short crackle.
    ParticleEffect crackle = burst("lizi/dj6.plist", "lizi/star.png", 18, 0.22, 60, 16, {0.55, 0.88, 1, 1},
                                   {0.35, 0.45, 1, 0});
    crackle.rotationStartVar = 90;
    crackle.rotationEnd = 90;
    effects.push_back(crackle);

    // Arrow arrival: a small puff of white dust.
    effects.push_back(burst("lizi/dj7.plist", "lizi/spark.png", 16, 0.28, 45, 11, {1, 1, 0.9, 0.8}, {1, 0.9, 0.6, 0}));

    // Rocket arrival: an orange fireball that rises a little.
    ParticleEffect fireball = burst("lizi/dj8.plist", "lizi/smoke.png", 70, 0.5, 110, 28, {1, 0.72, 0.22, 1},
                                    {0.75, 0.2, 0.05, 0});
    fireball.gravityY = 50;
    fireball.radialAccel = -120;
    fireball.finishSize = 12;
    effects.push_back(fireball);

    // Upgrade: golden sparkles rising around the turret.
    ParticleEffect upgrade = burst("lizi/shengji.plist", "lizi/star.png", 45, 0.8, 80, 13, {1, 0.9, 0.4, 1},
                                   {1, 1, 0.8, 0});
    upgrade.duration = 0.5;
    upgrade.angle = 90;
    upgrade.angleVar = 25;
    upgrade.gravityY = -30;
    upgrade.sourceVarX = 26;
    upgrade.sourceVarY = 8;
    upgrade.sourceY = -20;
    upgrade.rotationEnd = 180;
    upgrade.rotationEndVar = 90;
    effects.push_back(upgrade);

    // A healer's second: pink-green sparkles rising from it.
    ParticleEffect mend = burst("lizi/heal.plist", "lizi/star.png", 16, 0.6, 40, 11, {0.6, 1, 0.55, 1},
                                {1, 0.6, 0.85, 0});
    mend.angle = 90;
    mend.angleVar = 35;
    mend.gravityY = 40;
    mend.sourceVarX = 14;
    effects.push_back(mend);

    // An enemy vanishing: a white cloud that swells and fades.
    ParticleEffect poof = burst("lizi/xiaoshi.plist", "lizi/smoke.png", 50, 0.45, 70, 22, {1, 1, 1, 0.85},
                                {1, 1, 1, 0});
    poof.finishSize = 36;
    poof.finishSizeVar = 8;
    poof.radialAccel = -110;
    effects.push_back(poof);

    // A carrot dropped by a carrier: an orange and green twinkle.
    ParticleEffect drop = burst("lizi/xiaoshi2.plist", "lizi/star.png", 40, 0.5, 50, 13, {1, 0.6, 0.2, 1},
                                {0.4, 1, 0.3, 0});
    drop.rotationEnd = 180;
    effects.push_back(drop);

    // The freezing tower's idle frost: a few flakes drifting up around it, endlessly.
    ParticleEffect frost;
    frost.file = "lizi/bt_dj.plist";
    frost.texture = "lizi/flake.png";
    frost.oneShot = false;
    frost.duration = -1;
    frost.maxParticles = 14;
    frost.life = 1.2;
    frost.lifeVar = 0.3;
    frost.angle = 90;
    frost.angleVar = 30;
    frost.speed = 14;
    frost.speedVar = 6;
    frost.sourceY = 8;
    frost.sourceVarX = 20;
    frost.sourceVarY = 10;
    frost.startSize = 9;
    frost.startSizeVar = 3;
    frost.finishSize = 3;
    frost.rotationEnd = 120;
    frost.rotationEndVar = 60;
    frost.startColor = {0.75, 0.95, 1, 0.9};
    frost.finishColor = {0.9, 1, 1, 0};
    effects.push_back(frost);

    // The freezing tower's strike: a ring of frost racing outwards.
    ParticleEffect nova = burst("lizi/bt_gj.plist", "lizi/flake.png", 70, 0.5, 190, 15, {0.72, 0.95, 1, 1},
                                {0.5, 0.8, 1, 0});
    nova.speedVar = 20;
    nova.radialAccel = -240;
    nova.rotationEnd = 180;
    nova.rotationEndVar = 90;
    effects.push_back(nova);

    // The bomb tower's blast: a big fireball.
    ParticleEffect blast = burst("lizi/tnt_gj.plist", "lizi/smoke.png", 110, 0.6, 165, 32, {1, 0.78, 0.28, 1},
                                 {0.5, 0.12, 0.05, 0});
    blast.radialAccel = -150;
    blast.finishSize = 14;
    effects.push_back(blast);

    // Weather of the four chapters.
    effects.push_back(
        weather("lizi/tq1.plist", "lizi/petal.png", 26, 11, 275, 42, 13, {1, 0.78, 0.88, 0.95}, {1, 0.85, 0.92, 0.6}));
    effects.back().gravityX = 6;
    effects.push_back(
        weather("lizi/tq2.plist", "lizi/leaf.png", 22, 12, 265, 38, 16, {1, 0.62, 0.2, 1}, {0.85, 0.35, 0.15, 0.7}));
    effects.back().gravityX = -5;
    ParticleEffect rain = weather("lizi/tq3.plist", "lizi/drop.png", 90, 1.5, 262, 380, 16, {0.78, 0.88, 1, 0.55},
                                  {0.78, 0.88, 1, 0.35});
    rain.angleVar = 2;
    rain.rotationStart = -8;
    rain.rotationStartVar = 0;
    rain.rotationEnd = -8;
    rain.rotationEndVar = 0;
    effects.push_back(rain);
    effects.push_back(
        weather("lizi/tq4.plist", "lizi/flake.png", 60, 14, 270, 30, 11, {1, 1, 1, 0.95}, {1, 1, 1, 0.7}));
    effects.back().gravityX = 4;
    return effects;
}

}  // namespace art
