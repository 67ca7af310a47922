#pragma once
// Connects a scene's player window to its navigation: makes one private
// TwoDInputSensor, one KeyboardInputSensor and the UserNavigator node, and
// routes the sensors' outputs into the navigator's inputs. The window's
// input reaches the send operations as transactions on the scene's
// Transaction Manager thread; sensors written in a world are never fed.

#include <cstdint>
#include <vector>

class Yp2DInputSensor;
class YpExecutionContext;
class YpKeyboardInputSensor;
class YpNode;

class YpInputDeviceManager {
public:
    explicit YpInputDeviceManager(YpExecutionContext* owner);
    // Releases the sensors and the navigator.
    virtual ~YpInputDeviceManager();
    YpInputDeviceManager(const YpInputDeviceManager&) = delete;
    YpInputDeviceManager& operator=(const YpInputDeviceManager&) = delete;

    // Makes and registers the private sensors (active) and the navigator,
    // and routes them; each node that cannot be made is reported.
    virtual void setup();
    // Releases the registered sensors (the world is torn down).
    void clear();

    // Each goes to every registered sensor of its kind whose isActive is
    // TRUE (Transaction Manager thread).
    void sendPosition(float x, float y);
    void sendPositionAndButtons(float x, float y, const int32_t* buttons, int count);
    // The number of registered 2D sensors.
    int sendExtent(float width, float height);
    void sendKey(int32_t key, bool pressed);
    void sendModifiers(const int32_t* values, int count);

    YpNode* getUserNavigator() const { return navigator_; }
    Yp2DInputSensor* get2DSensor(int i) const;
    YpKeyboardInputSensor* getKeyboardSensor(int i) const;

private:
    YpExecutionContext* owner_;
    std::vector<Yp2DInputSensor*> pointers_;         // referenced; cleared entries null
    std::vector<YpKeyboardInputSensor*> keyboards_;  // referenced; cleared entries null
    YpNode* navigator_ = nullptr;                    // referenced
};

// The scene's input device manager (a new one; null when it cannot be made).
YpInputDeviceManager* ypCreateInputDeviceManager(YpExecutionContext* scene);
