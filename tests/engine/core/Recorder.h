/*
 * Lets a test read the order of component callbacks as plain lines: Recorders sharing one Journal
 * write "<id>.<callback>" into it as the callbacks arrive.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

// A component that writes each callback it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

class Recorder : public engine::Component {
public:
    Recorder(Journal* j, std::string id) : _j(j), _id(std::move(id)) {}
    void Awake() override { _j->Add(_id + ".Awake"); }
    void OnEnable() override { _j->Add(_id + ".OnEnable"); }
    void Start() override { _j->Add(_id + ".Start"); }
    void Update() override {
        // Off by default, so lists compared after several frames hold no Update lines; the count
        // goes up either way.
        if (logUpdates) _j->Add(_id + ".Update");
        ++updates;
    }
    void OnDisable() override { _j->Add(_id + ".OnDisable"); }
    void OnDestroy() override { _j->Add(_id + ".OnDestroy"); }
    bool logUpdates = false;
    int updates = 0;

private:
    // Not owned: the journal must outlive the component, whose OnDestroy still writes to it.
    Journal* _j;
    std::string _id;
};
