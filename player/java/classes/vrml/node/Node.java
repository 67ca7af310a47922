package vrml.node;

import vrml.BaseNode;
import vrml.ConstField;
import vrml.Field;

// Another node of the world; the native that made it holds a reference on
// the player node until freeResources.
public class Node extends BaseNode {
    public Node() {
    }

    public native Field getEventIn(String name);

    public native ConstField getEventOut(String name);

    public native Field getExposedField(String name);

    public native void freeResources();
}
