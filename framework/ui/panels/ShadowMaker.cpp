#include "framework/ui/panels/ShadowMaker.h"

#include "framework/ui/resources/ImageResourceHolder.h"

namespace
{
// Buffered, so that the stretched, translucent picture is drawn once per
// size and not on every repaint of what lies around it. A component does
// not delete its children, so the shadow goes with the parent it was put
// into, unless that parent deleted it first. It shows only while its target
// does: a hidden control leaves no shadow behind.
class RotaryShadow : public juce::Component, private juce::ComponentListener
{
public:
    RotaryShadow (juce::Component& parent, juce::Component& shadowed, const juce::String& name, float alpha)
        : owner (&parent),
          target (&shadowed),
          imageName (name),
          opacity (alpha)
    {
        setBufferedToImage (true);
        setInterceptsMouseClicks (false, false);
        owner->addComponentListener (this);
        target->addComponentListener (this);
    }

    ~RotaryShadow() override
    {
        if (target != nullptr)
            target->removeComponentListener (this);
        if (owner != nullptr)
            owner->removeComponentListener (this);
    }

    void paint (juce::Graphics& g) override
    {
        const auto image = ImageResourceHolder::getInstance()->getImage (imageName);
        g.setOpacity (opacity);
        g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
    }

private:
    void componentVisibilityChanged (juce::Component& component) override
    {
        if (&component == target)
            setVisible (component.isVisible());
    }

    void componentBeingDeleted (juce::Component& component) override
    {
        component.removeComponentListener (this);
        if (&component == target)
        {
            target = nullptr;
            return;
        }
        owner = nullptr;
        delete this;
    }

    juce::Component* owner;
    juce::Component* target;
    juce::String imageName;
    float opacity;
};
}

void ShadowMaker::registerShadow (int shadowId, const juce::String& imageName, int x, int y, int width, int height,
                                  float opacity)
{
    shadows[shadowId] = { imageName, x, y, width, height, opacity };
}

void ShadowMaker::addShadowTo (juce::Component* target, int shadowId) const
{
    const auto found = shadows.find (shadowId);
    if (found == shadows.end() || target == nullptr || target->getParentComponent() == nullptr)
        return;

    const auto& shadow = found->second;
    auto& parent = *target->getParentComponent();
    auto* component = new RotaryShadow (parent, *target, shadow.imageName, shadow.opacity);
    component->setBounds (target->getX() + shadow.x, target->getY() + shadow.y, shadow.width, shadow.height);
    component->setVisible (target->isVisible());
    parent.addChildComponent (component, 0);
}
