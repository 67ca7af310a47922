import java.applet.Applet;

import vrml.external.Browser;
import vrml.external.Node;
import vrml.external.field.EventInSFRotation;

// Turns the Transform named by the parameter "node" (T by default) about z by
// the parameter "angle" (radians) when it starts.
@SuppressWarnings("removal")
public class Spin extends Applet {
    public void start() {
        Browser browser = Browser.getBrowser(this);
        String name = getParameter("node");
        String angle = getParameter("angle");
        Node node = browser.getNode(name == null ? "T" : name);
        EventInSFRotation rotation = (EventInSFRotation) node.getEventIn("set_rotation");
        rotation.setValue(new float[] {0, 0, 1, angle == null ? 0.6f : Float.parseFloat(angle)});
        node.freeResources();
    }
}
