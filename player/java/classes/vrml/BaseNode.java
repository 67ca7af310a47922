package vrml;

// A node as a script sees it: the player node, its scene and the Script
// node whose script reached it.
public abstract class BaseNode {
    public long identifier;
    public long scene;
    public long script;

    public native String getType();

    public native Browser getBrowser();
}
