package vrml.nimbra;

// The player's browser operations behind vrml.Browser, run on the scene of
// the browser object passed last; and the version of the player's classes,
// checked by the player.
@SuppressWarnings("removal")
public class Browser {
    public static long version = 210;

    public static native String getName(Object browser);

    public static native String getVersion(Object browser);

    public static native String getWorldURL(Object browser);

    public static native float getCurrentSpeed(Object browser);

    public static native float getCurrentFrameRate(Object browser);

    public static native void setDescription(String description, Object browser);

    public static native void printConsole(String text);

    public static native void addRoute(Object fromNode, String fromEventOut, Object toNode,
                                       String toEventIn, Object browser);

    public static native void deleteRoute(Object fromNode, String fromEventOut, Object toNode,
                                          String toEventIn, Object browser);

    public static native Object[] createVrmlFromString(String vrml, Object browser);

    public static native void replaceWorld(Object[] nodes, Object browser);

    public static native void loadURL(String[] urls, String[] parameters, Object browser);

    public static native void createVrmlFromURL(String[] urls, Object node, String eventIn,
                                                Object browser);

    // Waits for the world of the newest player instance; whether the caller
    // runs beside the browser plug-in.
    public static native boolean getBrowserType(java.applet.Applet applet);
}
