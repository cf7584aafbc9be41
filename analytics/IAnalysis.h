#pragma once
// A start-up wrapper of one measurement service, started once by Analysis.
class IAnalysis {
public:
    virtual ~IAnalysis() = default;
    virtual void Init() = 0;
};
