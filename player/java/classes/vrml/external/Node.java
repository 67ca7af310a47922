package vrml.external;

import vrml.external.exception.InvalidEventInException;
import vrml.external.exception.InvalidEventOutException;
import vrml.external.field.EventIn;
import vrml.external.field.EventOut;

// A node of the world an applet reached; it holds the node until
// freeResources.
public class Node {
    private long identifier;
    private long scene;

    public Node() {
    }

    public native String getType();

    public native EventIn getEventIn(String name) throws InvalidEventInException;

    public native EventOut getEventOut(String name) throws InvalidEventOutException;

    public native void freeResources();
}
