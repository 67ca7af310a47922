package vrml;

// A field value seen by a script: bound to a field of a node, or a
// standalone value of its own (scope 0). The handle fields are the player's:
// private, so that a script cannot point them elsewhere.
public abstract class Field implements Cloneable {
    private long script;
    private long identifier;
    private long fieldindex = -1;
    private long scene;
    private long scope;

    public native Object clone();

    public native void freeResources();
}
