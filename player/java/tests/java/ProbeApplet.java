import java.applet.Applet;

// An applet the tests start and reach: the last one made, and how often
// applets were started and stopped.
@SuppressWarnings("removal")
public class ProbeApplet extends Applet {
    public static volatile ProbeApplet last;
    public static volatile int starts;
    public static volatile int stops;

    public void init() {
        last = this;
        if (getParameter("fail") != null)
            throw new IllegalStateException("asked to fail");
    }

    public void start() {
        ++starts;
    }

    public void stop() {
        ++stops;
    }
}
