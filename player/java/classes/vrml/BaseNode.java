package vrml;

// A node as a script sees it: the player node, its scene and the Script
// node whose script reached it.
public abstract class BaseNode {
    private long identifier;
    private long scene;
    private long script;

    public native String getType();

    public native Browser getBrowser();

    public String toString() {
        return vrml.nimbra.FieldString.toString(this);
    }
}
