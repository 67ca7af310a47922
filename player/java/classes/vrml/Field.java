package vrml;

import java.lang.ref.Cleaner;

// A field value seen by a script: bound to a field of a node, or a
// standalone value of its own (scope 0). The handle fields are the player's:
// private, so that a script cannot point them elsewhere.
public abstract class Field implements Cloneable {
    private static final Cleaner standaloneCleaner = Cleaner.create();

    private long script;
    private long identifier;
    private long fieldindex = -1;
    private long scene;
    private long scope;

    public native Object clone();

    public native void freeResources();

    public String toString() {
        return vrml.nimbra.FieldString.toString(this);
    }

    // Frees a standalone value the player made (nothing for any other).
    private static native void release(long value);

    // The player made a value for `owner` (a standalone value of a field
    // object, or an event object's hold on its node): it is freed once the
    // owner is collected. The action holds the handle, not the owner.
    private static void ownFor(Object owner, long value) {
        standaloneCleaner.register(owner, () -> release(value));
    }
}
