package vrml;

// A field value seen by a script: bound to a field of a node, or a
// standalone value of its own (scope 0). The handle fields are the player's.
public abstract class Field implements Cloneable {
    public long script;
    public long identifier;
    public long fieldindex = -1;
    public long scene;
    public long scope;

    public native Object clone();

    public native void freeResources();
}
