#pragma once
// The shovels the player holds, as the build menu sees them: the HUD keeps and shows the count,
// the build menu spends and refills it without knowing the HUD.
class TD_ShovelCount {
public:
    virtual ~TD_ShovelCount() = default;
    virtual void setTieQiaoNum(int count) = 0;
    virtual int getTieQiaoNum() const = 0;
};
