#pragma once
// The tutorial as the field sees it: its state and the step to show next. The message layer
// keeps and shows it; the field only asks and advances, so it need not know that layer.
class TD_Tutorial {
public:
    // The tutorial's steps (see showTeaching).
    static constexpr int kTeachFirstStep = 1;
    static constexpr int kTeachDoneStep = 5;
    static constexpr int kTeachObstacleStep = 6;
    static constexpr int kTeachShovelStep = 7;
    static constexpr int kTeachEndStep = 8;
    // The tile the tutorial builds on.
    static constexpr int kTeachRow = 6;
    static constexpr int kTeachCol = 1;

    virtual ~TD_Tutorial() = default;
    virtual bool isTeachingDone() const = 0;
    virtual void setTeachingDone(bool done) = 0;
    virtual int getTeachingStep() const = 0;
    virtual void setTeachingStep(int step) = 0;
    // Shows a tutorial step: 1 to 5 the building steps, 6 an obstacle selected, 7 the shovel
    // used, 8 the end.
    virtual void showTeaching(int step) = 0;
    // Hides or shows the tutorial's pictures (they stand above the in-game menu).
    virtual void setTeachingVisible(bool on) = 0;
};
